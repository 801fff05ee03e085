#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The encoder ratio of the anti-stall view: encoder quadrature counts per
// revolution over the microsteps per revolution of a 200-step motor.
struct SC_Encoder_Display {
    float Encoder_Ratio = 0.0f;
    QString txtRatio;
    QString lblRatio;  // "Ratio - M to E" below 1, else "Ratio - E to M"
    QString txtTrigger;
    bool chkEM_ME = false;
    QString Ratio_Tooltip;  // the ratio with one to three decimals, a blank each side
};

// From the encoder box text and the cboG7T_MSEL text. Nothing when the
// encoder text is empty or the microstep count reads 0 (no ratio can be
// formed; the anti-stall fields keep what they show).
std::optional<SC_Encoder_Display> SC_Encoder_Ratio(const QString& encoder_text,
                                                   const QString& msel_text);
// The line count the encoder box stands for (written into SC_Image).
std::int64_t SC_Encoder_Lines(const QString& encoder_text);

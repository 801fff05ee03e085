/*
 * Derives the anti-stall view's encoder ratio and texts from the encoder and microstep boxes:
 * SC_Encoder_Lines rounds the encoder text to a whole line count, and SC_Encoder_Ratio multiplies
 * it by four and divides by the microsteps of 200 steps.
 */
#include "speed_control/sc_encoder.h"

#include "core/text_value.h"

std::int64_t SC_Encoder_Lines(const QString& encoder_text) {
    return Whole_Number(Text_Value(encoder_text));
}

std::optional<SC_Encoder_Display> SC_Encoder_Ratio(const QString& encoder_text,
                                                   const QString& msel_text) {
    const double microsteps = Text_Value(msel_text);
    if (encoder_text.isEmpty() || microsteps == 0.0) {
        return std::nullopt;
    }
    SC_Encoder_Display shown;
    // Example: 400 lines at 2 microsteps give 1600 / 400 = 4, shown E to M with trigger 2; 100
    // lines at 16 give 0.125, shown M to E as 8 with trigger 1.
    const float ratio = static_cast<float>(static_cast<double>(SC_Encoder_Lines(encoder_text)) *
                                           4.0 / (microsteps * 200.0));
    shown.Encoder_Ratio = ratio;
    // A zero ratio (zero lines) takes the E to M branch and shows 0.
    if (ratio < 1.0f && ratio != 0.0f) {
        shown.txtRatio = QString::number(Whole_Number(1.0 / static_cast<double>(ratio)));
        shown.lblRatio = QStringLiteral("Ratio - M to E");
        shown.txtTrigger = QStringLiteral("1");
        shown.chkEM_ME = false;
    } else {
        const std::int64_t whole = Whole_Number(ratio);
        shown.txtRatio = QString::number(whole);
        shown.lblRatio = QStringLiteral("Ratio - E to M");
        shown.txtTrigger = Number_Text(static_cast<double>(whole) / 2.0);
        shown.chkEM_ME = true;
    }
    QString text = Format_Number(static_cast<double>(ratio), QStringLiteral("0.000"));
    // Trailing zeros are dropped while more than one decimal remains, so "1.250" becomes "1.25"
    // and "4.000" becomes "4.0".
    while (text.endsWith(QLatin1Char('0')) && text.indexOf(QLatin1Char('.')) < text.size() - 2) {
        text.chop(1);
    }
    shown.Ratio_Tooltip = QLatin1Char(' ') + text + QLatin1Char(' ');
    return shown;
}

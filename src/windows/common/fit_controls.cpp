/*
 * Widens controls placed in twips so that their text shows in the font they have.
 * Text_Width_Needed measures the pixels a list, button, label or frame title needs. Fit_Within
 * walks a parent's twips-placed children from left to right. For each one it first fits that
 * child's own children, then widens the child by what it lacks and moves the neighbours in the
 * same rows over. It returns how much wider the parent must become. Fit_Controls starts this walk
 * at the client.
 */
#include "windows/common/fit_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/twips.h"
#include "windows/common/twips_layout.h"

namespace {

// Space a frame leaves on either side of its title.
constexpr int Title_Margin_Pixels = 9;

int Combo_Needed(const QComboBox* combo) {
    // Takes the widest item text, plus the current text of an editable list, which the user may
    // have typed.
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) {
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    }
    if (combo->isEditable()) {
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->currentText()));
    }
    // A list with no text to show needs nothing, so it keeps its designed width.
    if (widest == 0) {
        return 0;
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    // The text stands one pixel in from either side of the field; an edit
    // line keeps its own margins.
    const int inner = combo->isEditable() ? 6 : 2;
    // The widget's width less the edit field's width is what the arrow and frame take. For
    // example, a 100-pixel list with an 80-pixel field and a 90-pixel widest item needs 100 − 80 +
    // 90 + 2 = 112.
    return combo->width() - field.width() + widest + inner;
}

// Size hints hold room of their own (a push button's least width, focus
// margins): what counts here is only that the caption shows whole.
int Button_Needed(const QAbstractButton* button) {
    if (button->text().isEmpty()) {
        return 0;
    }
    QString caption = button->text();
    // Removes each single ampersand that marks a mnemonic, so "&Save" is measured as "Save" and
    // "A&&B" as "A&B".
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const int text = button->fontMetrics().horizontalAdvance(caption);
    const QStyle* style = button->style();
    const auto metric = [&](QStyle::PixelMetric which) {
        return style->pixelMetric(which, nullptr, button);
    };
    if (qobject_cast<const QPushButton*>(button) != nullptr) {
        return text + 2 * metric(QStyle::PM_DefaultFrameWidth);
    }
    if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        return metric(QStyle::PM_ExclusiveIndicatorWidth) +
               metric(QStyle::PM_RadioButtonLabelSpacing) + text;
    }
    // Any other button is measured as a check box: indicator, spacing and text.
    return metric(QStyle::PM_IndicatorWidth) + metric(QStyle::PM_CheckBoxLabelSpacing) + text;
}

bool Placed_In_Twips(const QWidget* widget) {
    // Only controls with a twips_width property take part; all others are left where they are.
    return widget->property("twips_width").isValid();
}

int To_Twips(const QWidget* widget, int pixels) {
    // Rounds up, so a fraction of a twip still covers its pixels.
    return static_cast<int>(std::ceil(Pixels_To_Twips(pixels, widget->logicalDpiX())));
}

// The twips a control lacks to show its text, 0 when it shows it.
int Lacking(const QWidget* widget) {
    const int needed = Text_Width_Needed(widget);
    if (needed <= widget->width()) {
        return 0;
    }
    // Whole twips that make the pixel width at least the need.
    int width = twips::Width(widget) + To_Twips(widget, needed - widget->width());
    // The two edges are converted to pixels separately, so the width in twips may still fall a
    // pixel short. 15 twips, one pixel at 96 dpi, are added until the width is enough.
    while (twips::To_Pixels(widget, twips::Left(widget) + width, true) -
               twips::To_Pixels(widget, twips::Left(widget), true) <
           needed) {
        width += 15;
    }
    return width - twips::Width(widget);
}

bool Rows_Meet(const QWidget* a, const QWidget* b) {
    // Two controls share a row when their vertical spans overlap; spans that only touch do not.
    return twips::Top(a) < twips::Top(b) + twips::Height(b) &&
           twips::Top(b) < twips::Top(a) + twips::Height(a);
}

// Widens a control by grow twips; its neighbours to the right in the same
// rows move over.
void Widen(QWidget* control, int grow, const std::vector<QWidget*>& siblings) {
    const int right = twips::Left(control) + twips::Width(control);
    for (QWidget* other : siblings) {
        // Only controls that start at or right of the old right edge move, so a control that
        // overlaps that edge from the left stays put.
        if (other != control && twips::Left(other) >= right && Rows_Meet(control, other)) {
            twips::Move(other, twips::Left(other) + grow, twips::Top(other));
        }
    }
    twips::Place(control, twips::Left(control), twips::Top(control), twips::Width(control) + grow,
                 twips::Height(control));
}

}  // namespace

void Set_Bold(QWidget* widget, bool bold) {
    QFont weight;
    weight.setBold(bold);
    widget->setFont(weight);
}

int Text_Width_Needed(const QWidget* control) {
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return Combo_Needed(combo);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return Button_Needed(button);
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // A word-wrapped label takes whatever width it gets, so it never asks for more.
        return label->wordWrap() || label->text().isEmpty() ? 0 : label->sizeHint().width();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        if (frame->title().isEmpty()) {
            return 0;
        }
        // The trailing space and a margin on each side leave room around the title where it breaks
        // the frame's border.
        return frame->fontMetrics().horizontalAdvance(frame->title() + QLatin1Char(' ')) +
               2 * Title_Margin_Pixels;
    }
    return 0;
}

namespace {

int Fit_Within(QWidget* parent, int parent_width) {
    std::vector<QWidget*> children;
    int designed_right = 0;
    // Only direct children are scanned here; deeper ones are fitted through the recursive call
    // below.
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && !child->isWindow() && Placed_In_Twips(child)) {
            children.push_back(child);
            designed_right = std::max(designed_right, twips::Left(child) + twips::Width(child));
        }
    }
    if (children.empty()) {
        return 0;
    }
    // This is the right margin as designed: a parent 6000 twips wide whose children end at 5700
    // keeps 300 twips after any widening.
    const int margin = std::max(0, parent_width - designed_right);
    // Fitting runs from left to right, so a widened control has already pushed its right-hand
    // neighbours before they are fitted themselves.
    std::sort(children.begin(), children.end(),
              [](const QWidget* a, const QWidget* b) { return twips::Left(a) < twips::Left(b); });
    for (QWidget* child : children) {
        if (qobject_cast<QLineEdit*>(child) != nullptr) {
            continue;
        }
        // A frame grows by the larger of what its own children need and what its title lacks, not
        // by the sum of the two.
        const int grow = std::max(Fit_Within(child, twips::Width(child)), Lacking(child));
        if (grow > 0) {
            Widen(child, grow, children);
        }
    }
    int right = 0;
    for (const QWidget* child : children) {
        right = std::max(right, twips::Left(child) + twips::Width(child));
    }
    // For example, children that now end at 5900, with the 300-twip margin, in a parent 6000 wide
    // give 200 twips more.
    return std::max(0, right + margin - parent_width);
}

}  // namespace

int Fit_Controls(QWidget* client, int client_width) {
    return Fit_Within(client, client_width);
}

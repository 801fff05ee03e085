#pragma once

// What a person would see as clipped or overlapping in a window of controls
// placed in twips: a caption, list item or frame title wider than the room
// its control gives it; two shown controls of one parent that overlap; a
// shown control that reaches out of its parent.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <vector>

namespace text_fit {

inline QString Name(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The texts of a control that do not show whole.
inline QStringList Clipped_Texts(const QWidget* widget) {
    QStringList clipped;
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const int room =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width() -
            2;
        for (int i = 0; i < combo->count(); ++i) {
            if (metrics.horizontalAdvance(combo->itemText(i)) > room) {
                clipped << combo->itemText(i);
            }
        }
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        // The caption stands right of an option's indicator, inside a push
        // button's frame.
        QString caption = button->text();
        caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        const QStyle* style = button->style();
        int room = button->width();
        if (qobject_cast<const QPushButton*>(button) != nullptr) {
            room -= 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        } else if (qobject_cast<const QRadioButton*>(button) != nullptr) {
            room -= style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                    style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
        } else {
            room -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        }
        if (metrics.horizontalAdvance(caption) > room) {
            clipped << caption;
        }
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (!label->wordWrap() &&
            metrics.horizontalAdvance(label->text()) > label->contentsRect().width()) {
            clipped << label->text();
        }
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        if (metrics.horizontalAdvance(frame->title()) + 16 > frame->width()) {
            clipped << frame->title();
        }
    }
    return clipped;
}

// Where a control draws, in its parent: a label only where its text stands.
inline QRect Drawn_Rect(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label == nullptr || label->text().isEmpty() || label->wordWrap()) {
        return widget->geometry();
    }
    const QRect text = label->fontMetrics().boundingRect(
        label->contentsRect(), static_cast<int>(label->alignment()), label->text());
    return text.translated(widget->pos()) & widget->geometry();
}

// Every fault found below root among the controls shown, as one line each.
inline QStringList Faults(const QWidget* root) {
    QStringList faults;
    std::vector<const QWidget*> parents = {root};
    for (std::size_t p = 0; p < parents.size(); ++p) {
        const QWidget* parent = parents[p];
        std::vector<const QWidget*> shown;
        for (const QObject* object : parent->children()) {
            const auto* child = qobject_cast<const QWidget*>(object);
            if (child == nullptr || child->isWindow() || !child->isVisibleTo(root) ||
                !child->property("twips_width").isValid()) {
                continue;
            }
            shown.push_back(child);
            parents.push_back(child);
            for (const QString& text : Clipped_Texts(child)) {
                faults << QStringLiteral("%1 clips \"%2\"").arg(Name(child), text);
            }
            if (parent != root && !parent->rect().contains(child->geometry())) {
                faults << QStringLiteral("%1 reaches out of %2").arg(Name(child), Name(parent));
            }
        }
        // Rectangles that share a pixel line or two (a stack of options a
        // little closer than their height) show nothing over each other.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t k = i + 1; k < shown.size(); ++k) {
                const QRect both = Drawn_Rect(shown[i]) & Drawn_Rect(shown[k]);
                if (both.width() > 2 && both.height() > 2) {
                    faults << QStringLiteral("%1 overlaps %2 by %3 x %4")
                                  .arg(Name(shown[i]), Name(shown[k]))
                                  .arg(both.width())
                                  .arg(both.height());
                }
            }
        }
    }
    return faults;
}

}  // namespace text_fit

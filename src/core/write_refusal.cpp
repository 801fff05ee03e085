/*
 * Turns a refusal decided before the write was built into the text both editors show; None and
 * History_Not_Kept have no such text and give an empty string.
 */
#include "core/write_refusal.h"

QString Write_Refusal_Text(Write_Refusal refusal, const QStringList& invalid_fields) {
    switch (refusal) {
        case Write_Refusal::Layout_Unconfirmed:
            return QStringLiteral(
                "The device's settings have not been read back in full, so "
                "nothing was written.\r\nUse Recall! to read them.");
        case Write_Refusal::Invalid_Fields:
            return QStringLiteral("Nothing was written. Not valid: ") +
                   invalid_fields.join(QStringLiteral(", "));
        case Write_Refusal::None:
        case Write_Refusal::History_Not_Kept:
            break;
    }
    return QString();
}

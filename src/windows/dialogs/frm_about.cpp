/*
 * Builds the About box in code. An icon spans the first three grid rows beside the title, version
 * and description. A two-line rule and a bottom row with the help text and a default OK button
 * follow. The fixed-size layout keeps the box at its content size.
 */
#include "windows/dialogs/frm_about.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "core/app_version.h"

namespace {

// Draws a one-pixel rule by filling the frame's background with the colour. Without
// autoFillBackground the Window palette colour would not be painted.
QFrame* Separator(QWidget* parent, const QString& name, const QColor& colour) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

}  // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
    setObjectName("frmAbout");
    // CustomizeWindowHint limits the frame to the hints listed, so there is a title and a close
    // button but no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const QString title = QString::fromLatin1(App_Title);
    setWindowTitle(QStringLiteral("About ") + title);

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    QIcon icon = QApplication::windowIcon();
    // Falls back to a style icon when the application has none, so the picture cell never stays
    // empty.
    if (icon.isNull()) {
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    }
    picIcon->setPixmap(icon.pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* lblTitle = new QLabel(title, this);
    lblTitle->setObjectName("lblTitle");
    QFont title_font = lblTitle->font();
    title_font.setPointSizeF(9.75);
    title_font.setBold(true);
    lblTitle->setFont(title_font);

    auto* lblVersion = new QLabel(QStringLiteral("Version ") + App_Version_Text(), this);
    lblVersion->setObjectName("lblVersion");

    auto* lblDescription = new QLabel(QStringLiteral("Utility to setup Corvex KVL Products"), this);
    lblDescription->setObjectName("lblDescription");

    auto* lblSupport =
        new QLabel(QStringLiteral("For help, contact your equipment supplier."), this);
    lblSupport->setObjectName("lblSupport");

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    // As the default button OK answers Enter; Escape reaches QDialog's own reject.
    cmdOK->setDefault(true);
    cmdOK->setMinimumWidth(90);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(14, 14, 14, 12);
    grid->setHorizontalSpacing(14);
    // Column 0 holds the icon over rows 0 to 2. Row 3 is a 10-pixel gap, row 4 the rule across
    // both columns, row 5 a 6-pixel gap and row 6 the bottom row.
    grid->addWidget(picIcon, 0, 0, 3, 1);
    grid->addWidget(lblTitle, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(lblDescription, 2, 1);
    grid->setRowMinimumHeight(3, 10);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    // Grey over white with no spacing between them gives a sunken rule.
    lines->addWidget(Separator(this, "linGrey", QColor(128, 128, 128)));
    lines->addWidget(Separator(this, "linWhite", Qt::white));
    grid->addLayout(lines, 4, 0, 1, 2);
    grid->setRowMinimumHeight(5, 6);
    auto* bottom = new QHBoxLayout;
    // Stretch 1 gives the help text the spare width, which keeps OK at the right edge.
    bottom->addWidget(lblSupport, 1);
    bottom->addSpacing(16);
    bottom->addWidget(cmdOK);
    grid->addLayout(bottom, 6, 0, 1, 2);
}

#pragma once

class QWidget;
class TransactionRing;
struct SessionState;

// Help > "Save Diagnostics…": asks where, then writes the support report
// (spi/diagnostics_report.h) whole or not at all; a failure is named in a
// message box.
void Save_Diagnostics(QWidget* parent, const SessionState& session, const TransactionRing& ring);

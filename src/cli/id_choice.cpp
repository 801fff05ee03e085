/*
 * Finds the port of the one device whose user ID equals --id. A LinkSession over a copy of the
 * state lists every device, and for each one the family editor reads it. Each device goes into the
 * matches or into the others with a note on why, and the switch-given device state is put back
 * before the next one. Once the session has closed, the outcome is reported: no device, no match,
 * several matches, or the port of the single match, which Current_Port rebuilds from the state.
 */
#include "cli/id_choice.h"

#include <QStringList>
#include <vector>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/link_session.h"
#include "cli/output.h"
#include "core/device_kind.h"
#include "core/shared_state.h"
#include "spi/spi_link.h"

namespace {

// The port the link is on, as --port would name it.
std::optional<PortChoice> Current_Port(const SharedState& state) {
    if (!state.Sim_Device.isEmpty()) {
        return std::nullopt;
    }
    PortChoice port;
    // Port_Index 5 and up are COM ports, 1 to 4 LPT ports, below 1 a raw base address: index 6
    // gives COM2, the inverse of the Number + 4 that LinkSession sets for COMn.
    if (state.Port_Index >= 5) {
        port.What = PortChoice::Kind::Com;
        port.Number = state.Port_Index - 4;
    } else if (state.Port_Index >= 1) {
        port.What = PortChoice::Kind::Lpt;
        port.Number = state.Port_Index;
    } else {
        port.What = PortChoice::Kind::Address;
        port.Base = state.LPT_Base;
    }
    return port;
}

struct Match {
    QString Where;  // "COM2 /dev/ttyUSB1"
    std::optional<PortChoice> Port;
};

}  // namespace

IdChoice Choose_By_Id(const CliArgs& args, const Output& out, const SharedState& start,
                      LinkObserver* observer) {
    // A copy: the scan changes the port fields, and the caller's state must stay as the switches
    // left it.
    SharedState state = start;
    std::vector<Match> matches;
    QStringList others;
    int devices = 0;
    {
        LinkSession session(state, std::nullopt);
        if (observer != nullptr) {
            session.Link().Add_Observer(observer);
        }
        CliContext context{args, out, state, session};
        const ConnectedDevice before = state;
        const auto listing = [&](int letter, const IdentifyCells& reply) {
            static_cast<void>(reply);
            // trimmed drops the trailing space when there is no device file, as for a simulated
            // device: "simulated " becomes "simulated".
            const QString where =
                QStringLiteral("%1 %2").arg(session.Port_Name(), session.Port_Path()).trimmed();
            if (Device_Kind_Of(letter) == DeviceKind::Boot_Loader) {
                others << where + QStringLiteral(" (boot loader)");
                return;
            }
            std::unique_ptr<FamilyEditor> editor = Editor_For(letter, context);
            QString id;
            // The user ID is taken only from a device that answered the editor's reads, so a
            // failed read is reported as such and not as a mismatch.
            const bool read = editor->Open_Reads();
            if (read) {
                id = editor->Summary().User_ID;
            }
            // The next device starts from what the switches said.
            static_cast<ConnectedDevice&>(state) = before;
            if (read && id == args.Id) {
                matches.push_back({where, Current_Port(state)});
            } else if (!read) {
                others << where + QStringLiteral(" (no answer to the read)");
            } else {
                others << where + QStringLiteral(" (") +
                              (id.isEmpty() ? QStringLiteral("no user ID") : id) + QLatin1Char(')');
            }
        };
        devices = session.List_Devices(out, listing);
        if (observer != nullptr) {
            session.Link().Remove_Observer(observer);
        }
    }
    IdChoice choice;
    if (devices == 0) {
        choice.Exit = exit_code::No_Device;  // the advice is out already
    } else if (matches.empty()) {
        out.Error(QStringLiteral("no device has user ID \"%1\"; found: %2")
                      .arg(args.Id, others.join(QStringLiteral(", "))));
        choice.Exit = exit_code::No_Id_Match;
    } else if (matches.size() > 1) {
        QStringList where;
        for (const Match& match : matches) {
            where << match.Where;
        }
        out.Error(QStringLiteral("%1 devices have user ID \"%2\": %3; name one with --port")
                      .arg(matches.size())
                      .arg(args.Id, where.join(QStringLiteral(", "))));
        choice.Exit = exit_code::Id_Ambiguous;
    } else {
        out.Note(QStringLiteral("user ID \"%1\": %2").arg(args.Id, matches.front().Where));
        choice.Port = matches.front().Port;
    }
    return choice;
}

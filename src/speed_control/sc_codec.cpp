#include "speed_control/sc_codec.h"

#include <algorithm>

#include "core/shared_state.h"
#include "core/text_value.h"
#include "speed_control/sc_numbers.h"
#include "speed_control/sc_units.h"

namespace {

double& At(SC_Values& values, SC_Field field) {
    return values[static_cast<int>(field)];
}
double At(const SC_Values& values, SC_Field field) {
    return values[static_cast<int>(field)];
}

// The character code of position i of a User ID; a missing position is a blank.
int User_ID_Code(const QString& id, int i) {
    if (i >= id.size()) {
        return 0x20;
    }
    const char16_t code = id.at(i).unicode();
    return code < 256 ? code : '?';
}

// The unlock code's digits as one number, first digit highest; a character
// that is no digit counts 0.
double Unlock_Number(const QString& code) {
    double number = 0.0;
    for (int i = 0; i < 7; ++i) {
        const int digit = i < code.size() && code.at(i).isDigit() ? code.at(i).digitValue() : 0;
        number = number * 10.0 + digit;
    }
    return number;
}

int Cell(const std::vector<int>& buffer, int pos) {
    if (pos < 0 || pos >= static_cast<int>(buffer.size())) {
        return 255;
    }
    return buffer[static_cast<std::size_t>(pos)] & 0xFF;
}

void Ensure_Size(std::vector<int>& buffer, int last) {
    if (static_cast<int>(buffer.size()) <= last) {
        buffer.resize(static_cast<std::size_t>(last) + 1, 0);
    }
}

// A number from a reply into its image field.
void Set_Decoded(SC_Image& image, SC_Field field, std::int64_t number, int drive_type) {
    const int small = static_cast<int>(number);
    switch (field) {
        case SC_Field::FullScale:
            image.FullScale = number;
            break;
        case SC_Field::Center:
            image.Center = number;
            break;
        case SC_Field::DB:
            image.DB = small;
            break;
        case SC_Field::Flags:
            image.Flags = small;
            break;
        case SC_Field::ACCL:
            image.ACCL = number;
            break;
        case SC_Field::DECL:
            image.DECL = number;
            break;
        case SC_Field::VI:
            image.VI = number;
            break;
        case SC_Field::VM:
            image.VM = number;
            break;
        case SC_Field::MRC:
            image.MRC = small;
            break;
        case SC_Field::MHC:
            image.MHC = small;
            break;
        case SC_Field::HCDT:
            image.HCDT = number;
            break;
        case SC_Field::MSEL:
            image.MSEL = small;
            break;
        case SC_Field::Input_Clk:
            image.Input_Clk = small;
            break;
        case SC_Field::Output_Clk:
            image.Output_Clk = small;
            break;
        case SC_Field::StepW:
            image.StepW = small;
            break;
        case SC_Field::Ratio:
            image.Ratio = static_cast<float>(number) / 1000.0f;
            break;
        case SC_Field::SS_Debounce:
            image.SS_Debounce = small;
            break;
        case SC_Field::Range:
            image.Range = small;
            break;
        case SC_Field::DCLT:
            image.DCLT = small;
            break;
        case SC_Field::Step:
            if (drive_type == 2) {
                image.MSEL = small == 0 ? 256 : small;
            } else if (drive_type == 3 || drive_type == 4) {
                image.Half_Full = small == 1 ? 1 : 0;
            }
            break;
        case SC_Field::PWMMSK:
            image.PWMMSK = small;
            break;
        case SC_Field::PWMPER:
            image.PWMPER = small;
            break;
        case SC_Field::PWMSFRQ:
            image.PWMSFRQ = small;
            break;
        case SC_Field::PWMCTL:
            image.PWMCTL = small;
            break;
        case SC_Field::Encoder_Lines:
            image.Encoder_Lines = number;
            break;
        case SC_Field::AS_Ratio:
            image.AS_Ratio = small;
            break;
        case SC_Field::Trigger:
            image.Trigger = small;
            break;
        case SC_Field::Max_Step_Per:
            image.Max_Step_Per = number;
            break;
        case SC_Field::Max_Enc_Per:
            image.Max_Enc_Per = number;
            break;
        case SC_Field::Reset_At_HCDT:
            image.Reset_At_HCDT = small;
            break;
        case SC_Field::Anti_Stall_Enable:
            image.Anti_Stall_Enable = small;
            break;
        default:
            break;  // User ID, EM_ME, drive type: handled by the caller
    }
}

// A number as read, through the row's encoding.
std::int64_t Decode(SC_Encoding encoding, std::int64_t number) {
    switch (encoding) {
        case SC_Encoding::Minus_One:
            return number + 1;
        case SC_Encoding::Msel:
            return number == 0 ? 256 : number;
        case SC_Encoding::Flag:
            return number != 0 ? 1 : 0;
        default:
            return number;
    }
}

// A written value into its image field, as the held record keeps it.
void Store_Field(SC_Image& image, SC_Held& held, SC_Field field, const SC_Values& values,
                 const SC_Entries& entries) {
    const double value = At(values, field);
    const std::int64_t whole = SC_Whole(value);
    switch (field) {
        case SC_Field::User_ID_1:
            image.User_ID = entries.mskUserID;
            break;
        case SC_Field::Ratio:
            image.Ratio = static_cast<float>(value);
            break;
        case SC_Field::Step:
            image.MSEL = static_cast<int>(SC_Whole(At(values, SC_Field::MSEL)));
            image.Half_Full = entries.optFull_Half == 0 ? 0 : 1;
            break;
        case SC_Field::Encoder_Lines:
            image.Encoder_Lines = whole;
            held.Encoder_Lines_Read = whole;
            break;
        case SC_Field::MSEL:
            image.MSEL = static_cast<int>(whole);
            break;
        case SC_Field::User_ID_2:
        case SC_Field::User_ID_3:
        case SC_Field::EM_ME:
        case SC_Field::Unlock_Code:
            break;
        default:
            Set_Decoded(image, field, whole, 0);
            break;
    }
}

}  // namespace

SC_Values SC_Values_From_Entries(const SC_Entries& entries, bool v3, int drive_type,
                                 float encoder_ratio, const QString& unlock_code) {
    SC_Values v{};
    for (int i = 0; i < 3; ++i) {
        v[static_cast<int>(SC_Field::User_ID_1) + i] = User_ID_Code(entries.mskUserID, i);
    }
    At(v, SC_Field::FullScale) = static_cast<double>(SC_Analog_Counts(entries, v3, 0));
    At(v, SC_Field::Center) = static_cast<double>(SC_Analog_Counts(entries, v3, 1));
    At(v, SC_Field::DB) = static_cast<double>(SC_Analog_Counts(entries, v3, 2));
    At(v, SC_Field::Flags) = SC_Entries_Flags(entries, v3);
    At(v, SC_Field::ACCL) = Text_Value(v3 ? entries.txtG7T_ACCL : entries.txtAccl);
    At(v, SC_Field::DECL) = Text_Value(entries.txtG7T_DECL);
    At(v, SC_Field::VI) = Text_Value(v3 ? entries.txtG7T_VI : entries.txtVI);
    At(v, SC_Field::VM) = Text_Value(v3 ? entries.txtG7T_VM : entries.txtVM);
    At(v, SC_Field::MRC) = Text_Value(v3 ? entries.txtG7T_MRC : entries.txtMRC);
    At(v, SC_Field::MHC) = Text_Value(v3 ? entries.txtG7T_MHC : entries.txtMHC);
    At(v, SC_Field::HCDT) = Text_Value(entries.txtG7T_HCDT);
    At(v, SC_Field::MSEL) = Text_Value(v3 ? entries.cboG7T_MSEL.Text : entries.cboMSEL.Text);
    At(v, SC_Field::Input_Clk) = entries.cboInputClk.Index;
    At(v, SC_Field::Output_Clk) = entries.cboOutputClk.Index;
    At(v, SC_Field::StepW) = Text_Value(entries.txtG7T_StepW);
    At(v, SC_Field::Ratio) = Text_Value(entries.txtG7T_Ratio);
    At(v, SC_Field::SS_Debounce) = Text_Value(entries.txtS_S_Debounce);
    At(v, SC_Field::EM_ME) = encoder_ratio >= 1.0f ? 1.0 : 0.0;
    At(v, SC_Field::Range) = Text_Value(entries.txtRange);
    At(v, SC_Field::DCLT) = entries.optDCLT == 0 ? 0.0 : 1.0;
    if (drive_type == 2) {
        At(v, SC_Field::Step) =
            static_cast<double>(SC_Encode(SC_Encoding::Msel, Text_Value(entries.cboMSEL.Text)));
    } else if (drive_type == 3 || drive_type == 4) {
        At(v, SC_Field::Step) = entries.optFull_Half == 0 ? 0.0 : 1.0;
    } else {
        At(v, SC_Field::Step) = 255.0;
    }
    At(v, SC_Field::Drive_Type) = drive_type;
    const SC_Field registers[4] = {SC_Field::PWMMSK, SC_Field::PWMPER, SC_Field::PWMSFRQ,
                                   SC_Field::PWMCTL};
    for (int i = 0; i < 4; ++i) {
        At(v, registers[i]) = Text_Value(QStringLiteral("&H") + entries.txtPWM[i]);
    }
    At(v, SC_Field::Encoder_Lines) = Text_Value(entries.cboEncoder.Text);
    At(v, SC_Field::AS_Ratio) = Text_Value(entries.txtRatio);
    At(v, SC_Field::Trigger) = Text_Value(entries.txtTrigger);
    At(v, SC_Field::Max_Step_Per) = static_cast<double>(
        Period_Text_To_Counts(Text_Value(entries.txtMaxStepPer), entries.lblAS_Units[0]));
    At(v, SC_Field::Max_Enc_Per) = static_cast<double>(
        Period_Text_To_Counts(Text_Value(entries.txtMaxEncPer), entries.lblAS_Units[1]));
    At(v, SC_Field::Reset_At_HCDT) = entries.chkReset ? 1.0 : 0.0;
    At(v, SC_Field::Anti_Stall_Enable) = entries.chkAntiStallEnable ? 1.0 : 0.0;
    At(v, SC_Field::Unlock_Code) = Unlock_Number(unlock_code);
    return v;
}

std::int64_t SC_Encode(SC_Encoding encoding, double value) {
    switch (encoding) {
        case SC_Encoding::Minus_One:
            return SC_Whole(value) - 1;
        case SC_Encoding::Msel: {
            const std::int64_t whole = SC_Whole(value);
            return whole == 256 ? 0 : whole;
        }
        case SC_Encoding::Thousandths:
            return SC_Whole(value * 1000.0);
        case SC_Encoding::Flag:
            return value != 0.0 ? 1 : 0;
        default:
            return SC_Whole(value);
    }
}

void SC_Put_Rows(std::vector<int>& buffer, std::span<const SC_Row> rows, int base,
                 const SC_Values& values) {
    for (const SC_Row& row : rows) {
        if (row.Pos == 0) {
            continue;
        }
        const std::int64_t wire = SC_Encode(row.Encoding, At(values, row.Field));
        const bool digits = row.Encoding == SC_Encoding::Decimal_Digits;
        const std::int64_t radix = digits ? 10 : 256;
        Ensure_Size(buffer, base + row.Pos + row.Width - 1);
        std::int64_t place = 1;  // radix^k for byte k, counted from the least significant
        for (int k = 0; k < row.Width; ++k) {
            const int offset = row.Order == SC_Order::Low_First ? k : row.Width - 1 - k;
            const std::int64_t part = wire / place;
            buffer[static_cast<std::size_t>(base + row.Pos + offset)] =
                static_cast<int>(digits ? part % 10 : part & 0xFF);
            place *= radix;
        }
    }
}

std::int64_t SC_Get_Number(const std::vector<int>& buffer, int pos, int width, SC_Order order) {
    std::int64_t number = 0;
    for (int k = width - 1; k >= 0; --k) {
        const int offset = order == SC_Order::Low_First ? k : width - 1 - k;
        number = number * 256 + Cell(buffer, pos + offset);
    }
    return number;
}

int SC_Checksum(const std::vector<int>& buffer, int pos) {
    int sum = 0;
    for (int i = 0; i < pos; ++i) {
        sum += Cell(buffer, i);
    }
    return (256 - sum % 256) % 256;
}

int SC_Build_Request(SharedState& state, const SC_Held& held, const SC_Blocks& blocks,
                     const SC_Entries& entries, int& command) {
    const float version = state.Firmware_Version;
    const int n = SC_Request_Length(command, blocks, version, state.Show_AD_Debug);
    if (command == SC_Command::Header_Read) {
        command = SC_Command::Read;
    }
    command |= SC_Block_Bits(blocks, version);
    std::vector<int>& tx = state.Tx_Buffer;
    Ensure_Size(tx, n);
    tx[0] = command;
    const bool read = (command & 0x40) != 0;
    std::fill(tx.begin() + 1, tx.begin() + n + 1, read ? 255 : 0);
    if (read) {
        return n;
    }
    const SC_Layout& layout = SC_Layout_Of(SC_Write_Layout(blocks, version));
    const QString unlock = layout.Id == SC_Layout_Id::Upgrade ? SC_Unlock_Code(state) : QString();
    const SC_Values values = SC_Values_From_Entries(entries, SC_Is_V3(version), state.SC_Drive_Type,
                                                    held.Encoder_Ratio, unlock);
    SC_Put_Rows(tx, layout.Write_Rows, 0, values);
    tx[static_cast<std::size_t>(layout.Checksum_Pos)] = SC_Checksum(tx, layout.Checksum_Pos);
    return n;
}

int SC_Type_Code_Of(int letter) {
    switch (letter) {
        case 'U':
            return 2;
        case 'u':
            return 4;
        case 'S':
            return 5;
        case 's':
            return 3;
        default:
            return 0;
    }
}

std::optional<int> SC_Sample_Value(const std::vector<int>& rx) {
    if (Cell(rx, 2) >= 128) {
        return std::nullopt;
    }
    return Cell(rx, 2) * 256 + Cell(rx, 3);
}

QString SC_Version_Text(int byte2, int byte3) {
    return QString::number((byte2 >> 4) & 0x0F) + QLatin1Char('.') + QString::number(byte2 & 0x0F) +
           QLatin1Char('.') + QString::number((byte3 >> 4) & 0x0F) + QString::number(byte3 & 0x0F);
}

float SC_Version_Number(int byte2) {
    const QString text =
        QString::number((byte2 >> 4) & 0x0F) + QLatin1Char('.') + QString::number(byte2 & 0x0F);
    return text.toFloat();
}

bool SC_DCLT_Present(float firmware_version, int byte3) {
    if (firmware_version > 1.1f && firmware_version < 3.0f) {
        return true;
    }
    return firmware_version == 1.1f && byte3 > 0;
}

bool SC_Parse_Header(SharedState& state, SC_Held& held, const SC_Blocks& blocks, SC_Image& image) {
    const std::vector<int>& rx = state.Rx_Buffer;
    const int type_code = SC_Type_Code_Of(Cell(rx, 1));
    if (type_code == 0) {
        return false;
    }
    held.SC_Type_Code = type_code;
    if (state.Sim_Device.isEmpty()) {
        state.Firmware_Version_Text = SC_Version_Text(Cell(rx, 2), Cell(rx, 3));
        if (!state.Version_Forced) {
            state.Firmware_Version = SC_Version_Number(Cell(rx, 2));
        }
    }
    held.DCLT_Present = SC_DCLT_Present(state.Firmware_Version, Cell(rx, 3));
    if (SC_Is_V3(state.Firmware_Version) && !blocks.PWM_Block && !blocks.Anti_Stall_Block) {
        QString id;
        for (int pos = 4; pos <= 6; ++pos) {
            id += QChar(static_cast<char16_t>(Cell(rx, pos)));
        }
        image.User_ID = id == QStringLiteral("   ") ? QString() : id;
    }
    return true;
}

QString SC_Diagnostics_Text(const SC_Diagnostics& diagnostics) {
    QString text = QString::number(diagnostics.AD) + QStringLiteral(", ") +
                   QString::number(diagnostics.Vel_Ptr);
    if (diagnostics.Velocity.has_value()) {
        return text + QStringLiteral(", ") + QString::number(*diagnostics.Velocity);
    }
    return text + QStringLiteral(", *");
}

SC_Reply SC_Decode_Reply(SharedState& state, SC_Held& held, const SC_Blocks& blocks,
                         SC_Image& image) {
    const std::vector<int>& rx = state.Rx_Buffer;
    SC_Reply reply;
    reply.Layout = SC_Read_Layout(blocks, state.Firmware_Version);
    const SC_Layout& layout = SC_Layout_Of(reply.Layout);
    std::span<const SC_Row> rows = layout.Write_Rows;
    int base = layout.Reply_Offset;
    int fault_pos = layout.Fault_Pos;
    if (reply.Layout == SC_Layout_Id::Pre3) {
        rows = SC_Pre3_Reply_Rows(held.DCLT_Present);
        base = 0;
        fault_pos = held.DCLT_Present ? 24 : 23;
        for (const SC_Row& row : rows) {
            if (row.Field == SC_Field::Drive_Type) {
                state.SC_Drive_Type = static_cast<int>(SC_Get_Number(rx, row.Pos, 1, row.Order));
            }
        }
    }
    int id_codes[3] = {-1, -1, -1};
    for (const SC_Row& row : rows) {
        if (row.Pos == 0) {
            continue;
        }
        const std::int64_t number =
            Decode(row.Encoding, SC_Get_Number(rx, base + row.Pos, row.Width, row.Order));
        const int id_index = static_cast<int>(row.Field) - static_cast<int>(SC_Field::User_ID_1);
        if (id_index >= 0 && id_index < 3) {
            id_codes[id_index] = static_cast<int>(number);
        } else if (row.Field == SC_Field::EM_ME) {
            reply.EM_ME = number != 0;
        } else {
            Set_Decoded(image, row.Field, number, state.SC_Drive_Type);
        }
    }
    if (id_codes[0] >= 0) {
        QString id;
        for (int code : id_codes) {
            id += QChar(static_cast<char16_t>(code));
        }
        image.User_ID = id == QStringLiteral("   ") ? QString() : id;
    }
    if (reply.Layout == SC_Layout_Id::V3_Anti_Stall) {
        held.Encoder_Lines_Read = image.Encoder_Lines;
    }
    reply.Fault_Code = Cell(rx, fault_pos);
    if (state.Show_AD_Debug) {
        SC_Diagnostics diagnostics;
        const int ad_high = Cell(rx, fault_pos + 2);
        diagnostics.AD = (ad_high > 4 ? 0 : ad_high) * 256 + Cell(rx, fault_pos + 3);
        diagnostics.Vel_Ptr = Cell(rx, fault_pos + 4);
        if (Cell(rx, fault_pos + 5) < 4) {
            diagnostics.Velocity = Cell(rx, fault_pos + 5) * 256 + Cell(rx, fault_pos + 6);
        }
        reply.Diagnostics = diagnostics;
    }
    return reply;
}

void SC_Store_Written(const SharedState& state, SC_Held& held, const SC_Blocks& blocks,
                      const SC_Entries& entries, SC_Image& image) {
    const SC_Layout& layout = SC_Layout_Of(SC_Write_Layout(blocks, state.Firmware_Version));
    const SC_Values values =
        SC_Values_From_Entries(entries, SC_Is_V3(state.Firmware_Version), state.SC_Drive_Type,
                               held.Encoder_Ratio, QString());
    for (const SC_Row& row : layout.Write_Rows) {
        Store_Field(image, held, row.Field, values, entries);
    }
}

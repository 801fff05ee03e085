// Transactions per second and CPU time per transaction of the serial bridge
// path: the 11-byte identification on a pseudo-terminal whose far end (a
// thread) answers at once, and the wait for a device that never answers.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "core/link_state.h"
#include "spi/delay_timer.h"
#include "spi/hardware_ini.h"
#include "spi/qt_serial_port.h"
#include "spi/spi_link.h"
#include "spi/system_clock.h"
#include "spi/virtual_port_io.h"

namespace {

// A bridge on the far side of a pseudo-terminal: it answers every whole
// request packet with the identification of a Motor Interface, or not at all.
class FarBridge {
  public:
    // Opens a raw-mode pseudo-terminal pair; if openpty fails, Path stays empty and no thread
    // starts, which Identification reports as a skipped benchmark.
    explicit FarBridge(bool answers) : answers_(answers) {
        termios raw{};
        cfmakeraw(&raw);
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, &raw, nullptr) == 0) {
            path_ = QString::fromLocal8Bit(name);
            thread_ = std::thread([this] { Run(); });
        }
    }
    // Sets stop_ before joining so Run leaves its loop within one poll timeout, and closes both
    // descriptors only after the join so the thread never reads a closed descriptor.
    ~FarBridge() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        ::close(master_);
        ::close(slave_);
    }
    QString Path() const { return path_; }

  private:
    void Run() {
        QByteArray in;
        char buffer[256];
        while (!stop_) {
            pollfd ready{master_, POLLIN, 0};
            // The 20 ms poll timeout bounds how long Run takes to notice stop_; a timeout or error
            // just loops again.
            if (::poll(&ready, 1, 20) <= 0) {
                continue;
            }
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) {
                continue;
            }
            in.append(buffer, n);
            // Byte 2 of a request is its data count, and a whole packet is count + 5 bytes, so an
            // 11-byte request is 16 bytes; the loop handles several packets from one read and
            // keeps a partial one in `in` for the next read.
            while (in.size() >= 3 && in.size() >= static_cast<unsigned char>(in[2]) + 5) {
                const int count = static_cast<unsigned char>(in[2]);
                in.remove(0, count + 5);
                if (answers_) {
                    // The answer is also count + 5 bytes: 2 framing bytes, the count, '\0', 'M',
                    // count - 2 filler bytes and 2 closing bytes, 16 in all for count 11.
                    QByteArray answer("\x10\x01", 2);
                    answer.append(static_cast<char>(count)).append('\0').append('M');
                    answer.append(QByteArray(count - 2, '\x07')).append("\x10\x04", 2);
                    const ssize_t written = ::write(master_, answer.constData(), answer.size());
                    (void)written;
                }
            }
        }
    }

    bool answers_;
    int master_ = -1;
    int slave_ = -1;
    QString path_;
    std::thread thread_;
    // Atomic because the destructor writes it on one thread while Run reads it on another.
    std::atomic<bool> stop_{false};
};

// Measures CPU time of the calling thread only, so FarBridge's own thread is not counted.
double Thread_Cpu_Seconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Identification(benchmark::State& bench, bool answers) {
    FarBridge far(answers);
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("SPI_Hardware.Ini")));
    if (far.Path().isEmpty() || !ini.open(QIODevice::WriteOnly)) {
        bench.SkipWithError("no pseudo-terminal");
        return;
    }
    // Maps COM1 to the pseudo-terminal; Set_CommPort(1) below selects that entry.
    ini.write(QStringLiteral("[Ports]\nCOM1=%1\n").arg(far.Path()).toLocal8Bit());
    ini.close();

    LinkState state;
    state.Port_Index = 5;
    state.Is_NT = true;
    VirtualPortIo port;
    QtSerialPort comm(Load_Hardware_Ini(dir.path()));
    comm.Set_CommPort(1);
    DelayTimer delay(state);
    SystemClock clock;
    SpiLink link(state, port, comm, delay, clock);

    // Eleven request cells, cell 0 set to 64 and the rest 255, reused unchanged on every
    // iteration.
    std::vector<int> request(11, 255);
    request[0] = 64;
    std::vector<int> reply(11, 0);
    int answered = 0;
    const double cpu_start = Thread_Cpu_Seconds();
    const auto wall_start = std::chrono::steady_clock::now();
    for (auto _ : bench) {
        link.SPI_Transfer(request, reply);
        // Counts only replies whose cell 1 is 'M', the second payload byte FarBridge sends, so the
        // NoAnswer case should report 0.
        answered += reply[1] == 'M' ? 1 : 0;
    }
    const double cpu = Thread_Cpu_Seconds() - cpu_start;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    // For example, 1000 transactions in 2 s wall time using 0.1 s of CPU give 500 per second, 100
    // µs of CPU each and 5 % of one core.
    const auto transactions = static_cast<double>(bench.iterations());
    bench.counters["transactions_per_s"] = transactions / wall;
    bench.counters["cpu_us_per_transaction"] = cpu / transactions * 1e6;
    bench.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
    bench.counters["answered"] = answered;
}

// The part of a transaction that is opening and closing the port alone.
void BM_Open_And_Close(benchmark::State& bench) {
    FarBridge far(false);
    HardwareIni ini;
    // Sets the COM1 path directly instead of writing an ini file; the path is not checked for
    // emptiness here.
    ini.Com_Path[1] = far.Path();
    QtSerialPort comm(ini);
    comm.Set_CommPort(1);
    const double cpu_start = Thread_Cpu_Seconds();
    for (auto _ : bench) {
        comm.Open();
        comm.Close();
    }
    bench.counters["cpu_us_per_open_close"] =
        (Thread_Cpu_Seconds() - cpu_start) / static_cast<double>(bench.iterations()) * 1e6;
}

void BM_Identification_AnsweredAtOnce(benchmark::State& bench) {
    Identification(bench, true);
}
void BM_Identification_NoAnswer(benchmark::State& bench) {
    Identification(bench, false);
}

// Runs for at least 2 s so the rate averages many transactions.
BENCHMARK(BM_Identification_AnsweredAtOnce)
    ->UseRealTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open_And_Close)->UseRealTime()->Unit(benchmark::kMicrosecond);
// Fixed at 10 iterations because each transaction waits for an answer that never comes.
BENCHMARK(BM_Identification_NoAnswer)->UseRealTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Created before any benchmark runs, so the Qt objects the benchmarks build have an
    // application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

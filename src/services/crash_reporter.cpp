/*
 * Writes a text report when a crash signal or std::terminate ends the process, then lets the
 * process die. CheckAndFixDependencies creates and probes the directory, while
 * InitializeDefaultApp only copies the path and identity into handlerState and installs the
 * handlers, so the check belongs first. OnCrashSignal builds the report from that prepared state
 * with fixed buffers and raw system calls, because a signal handler must not allocate. An uncaught
 * exception joins the same path: OnTerminate stores the reason and aborts, and SIGABRT writes the
 * report. Shutdown puts the earlier handlers back.
 */
#include "services/crash_reporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>

#include "engine/app/app.h"
#include "engine/base/main_thread_queue.h"
#include "framework/log_utils.h"

namespace gallop::services {

using framework::LogUtils;

namespace {

constexpr std::array<int, 5> CRASH_SIGNALS = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int MAX_FRAMES = 64;
constexpr std::size_t IDENTITY_BYTES = 1024;
constexpr std::size_t REASON_BYTES = 512;
// Identity and reason take at most 1024 + 512 bytes, which leaves 512 for the signal, address,
// time and pid lines.
constexpr std::size_t HEADER_BYTES = 2048;
// The longest file name: "crash-" + 20 digits + "-" + 10 digits + ".txt".
constexpr std::size_t FILE_NAME_BYTES = 48;
// Must hold the path and header buffers of WriteReport as well as what backtrace needs, since the
// handler runs on this stack.
constexpr std::size_t ALT_STACK_BYTES = 64 * 1024;

// Text assembled in a fixed buffer with no allocation: what a signal handler may do.
class FixedText {
  public:
    FixedText(char* buffer, std::size_t capacity) : data(buffer), capacity(capacity) {}

    // Text that does not fit is cut, so nothing is written past the buffer: with 2 bytes of room,
    // a 5-byte text adds 2. No terminating zero is added.
    void Append(const char* text, std::size_t length) {
        const std::size_t room = capacity - size;
        const std::size_t count = length < room ? length : room;
        std::memcpy(data + size, text, count);
        size += count;
    }
    void Append(const char* text) { Append(text, std::strlen(text)); }
    // Digits come out lowest first and are then appended in reverse; zeros pad up to minDigits, so
    // 7 with minDigits 2 gives "07". A 64-bit value has at most 20 digits, and minDigits must not
    // exceed the 24 of the buffer.
    void AppendDecimal(std::uint64_t value, int minDigits = 1) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 || count < minDigits);
        while (count > 0) {
            Append(&digits[--count], 1);
        }
    }
    void AppendHex(std::uintptr_t value) {
        Append("0x");
        // Each hex digit holds four bits, so two per byte are enough for the largest address. The
        // loop runs at least once, which makes a null address "0x0".
        char digits[2 * sizeof value];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value & 0xF];
            value >>= 4;
        } while (value != 0);
        while (count > 0) {
            Append(&digits[--count], 1);
        }
    }
    std::size_t Size() const { return size; }

  private:
    char* data;
    std::size_t capacity;
    std::size_t size = 0;
};

// Everything the signal handler reads is prepared here before any crash. Signal dispositions
// are process-wide, so this state is too; the handler reaches it only through this object.
struct HandlerState {
    char directory[CrashReporter::MAX_PATH_BYTES];  // ends with '/'
    // The directory has no terminating zero, so this length is what bounds it.
    std::size_t directoryLength = 0;
    char identity[IDENTITY_BYTES];  // the app's lines of the report
    std::size_t identityLength = 0;
    char reason[REASON_BYTES];  // set on std::terminate
    std::atomic<std::size_t> reasonLength{0};
    void* frames[MAX_FRAMES];
    struct sigaction previous[CRASH_SIGNALS.size()];
    stack_t previousStack{};
    std::terminate_handler previousTerminate = nullptr;
    std::atomic<bool> installed{false};
    // Set by the first crash and not cleared afterwards, so one process writes one report.
    std::atomic<bool> handling{false};
    alignas(16) char altStack[ALT_STACK_BYTES];
};

HandlerState handlerState;

// Returns literals because strsignal is not async-signal-safe.
const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        default:
            return "signal";
    }
}

// ISO-8601 UTC from Unix seconds, with civil-from-days arithmetic (gmtime is not safe here).
void AppendUtcTime(FixedText& text, std::int64_t seconds) {
    // Rounds down for times before 1970 as well: -1 gives day -1 and second 86399 of that day,
    // which is 23:59:59.
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const std::int64_t secondOfDay = seconds - days * 86400;
    // Moves day 0 from 1970-01-01 to 0000-03-01. With years starting in March, the leap day is the
    // last day of a year and needs no special case.
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    // Takes the leap days out before dividing by 365. For 1970-01-01, shifted is 719468, era 4 and
    // dayOfEra 135080, so this gives (135080 - 92 + 3 - 0) / 365 = 369.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month lengths from March on repeat every five months, 153 days in all. Continuing the
    // example, dayOfYear 306 gives monthIndex 10, day 1 and month 1.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February belong to the March-based year before, so they add one: 369 + 1600 + 1
    // = 1970.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    const auto part = [](std::int64_t value) { return static_cast<std::uint64_t>(value); };
    text.AppendDecimal(part(year), 4);
    text.Append("-");
    text.AppendDecimal(part(month), 2);
    text.Append("-");
    text.AppendDecimal(part(day), 2);
    text.Append("T");
    text.AppendDecimal(part(secondOfDay / 3600), 2);
    text.Append(":");
    text.AppendDecimal(part(secondOfDay / 60 % 60), 2);
    text.Append(":");
    text.AppendDecimal(part(secondOfDay % 60), 2);
    text.Append("Z");
}

void WriteAll(int fd, const char* data, std::size_t length) {
    // One write may take only part of the data or be interrupted by a signal, so the loop
    // continues from where it stopped. Any other error ends it silently, as there is nobody left
    // to tell.
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Async-signal-safe: only time, getpid, open, write, backtrace (preloaded) and close.
void WriteReport(int signal, const siginfo_t* info) {
    HandlerState& state = handlerState;
    const time_t now = ::time(nullptr);
    const pid_t pid = ::getpid();

    char path[CrashReporter::MAX_PATH_BYTES + FILE_NAME_BYTES];
    // One byte is held back for the terminating zero that open needs and FixedText does not add.
    FixedText pathText(path, sizeof path - 1);
    pathText.Append(state.directory, state.directoryLength);
    pathText.Append("crash-");
    pathText.AppendDecimal(static_cast<std::uint64_t>(now));
    pathText.Append("-");
    pathText.AppendDecimal(static_cast<std::uint64_t>(pid));
    pathText.Append(".txt");
    path[pathText.Size()] = '\0';
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Without a file there is no report, but OnCrashSignal still goes on to end the process.
    if (fd < 0) {
        return;
    }

    char header[HEADER_BYTES];
    FixedText text(header, sizeof header);
    text.Append("crash report\nsignal: ");
    text.AppendDecimal(static_cast<std::uint64_t>(signal));
    text.Append(" ");
    text.Append(SignalName(signal));
    text.Append("\n");
    // Only a fault the kernel found has an address. A signal a process sent (kill, raise,
    // abort: si_code <= 0) names its sender instead, where si_addr would be its pid and uid.
    if (info != nullptr && info->si_code <= 0) {
        text.Append("sent_by_pid: ");
        text.AppendDecimal(static_cast<std::uint64_t>(info->si_pid));
        text.Append("\n");
    } else if (info != nullptr && info->si_code != SI_KERNEL) {
        text.Append("address: ");
        text.AppendHex(reinterpret_cast<std::uintptr_t>(info->si_addr));
        text.Append("\n");
    }
    // Zero unless OnTerminate ran, so a plain fault has no reason line.
    const std::size_t reasonLength = state.reasonLength.load();
    if (reasonLength > 0) {
        text.Append("reason: ");
        text.Append(state.reason, reasonLength);
        text.Append("\n");
    }
    text.Append("time: ");
    AppendUtcTime(text, static_cast<std::int64_t>(now));
    text.Append("\n");
    text.Append(state.identity, state.identityLength);
    text.Append("pid: ");
    text.AppendDecimal(static_cast<std::uint64_t>(pid));
    text.Append("\nbacktrace:\n");
    // Written before the stack is walked: if the walk itself crashes on a damaged stack, the
    // header is already in the file.
    WriteAll(fd, header, text.Size());

    // backtrace_symbols_fd writes straight to the descriptor, whereas backtrace_symbols would
    // allocate its result.
    const int frames = ::backtrace(state.frames, MAX_FRAMES);
    ::backtrace_symbols_fd(state.frames, frames, fd);
    // Marks a complete report; a file without this line was cut short.
    WriteAll(fd, "end\n", 4);
    ::close(fd);
}

void OnCrashSignal(int signal, siginfo_t* info, void* /*context*/) {
    // The exchange lets exactly one caller through, even if two threads crash at the same moment.
    // The report's buffers in handlerState therefore have a single user.
    if (!handlerState.handling.exchange(true)) {
        WriteReport(signal, info);
    } else {
        // Another thread is writing its report: give it a moment before dying with it.
        for (int i = 0; i < 20; ++i) {
            // 20 pauses of 100 ms add up to about two seconds.
            const timespec pause{0, 100'000'000};
            ::nanosleep(&pause, nullptr);
        }
    }
    // Die as the signal would have killed us. The signal stays blocked until we return, so
    // the raised one is delivered, with the default action, right after.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

// Not a signal context yet: the exception may be inspected and the reason copied, then
// abort's SIGABRT writes the report.
[[noreturn]] void OnTerminate() {
    std::string reason = "std::terminate";
    if (const std::exception_ptr current = std::current_exception()) {
        // Rethrowing is the standard way to reach the object behind an exception_ptr. Both
        // handlers catch it right here, so nothing leaves this noreturn function.
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            reason += fmt::format(": {0}", error.what());
        } catch (...) {
            reason += ": an exception of unknown type";
        }
    }
    const std::size_t length = std::min(reason.size(), REASON_BYTES);
    std::memcpy(handlerState.reason, reason.data(), length);
    // Stored after the text is copied, so a handler that sees a length above zero also finds the
    // text in place.
    handlerState.reasonLength.store(length);
    std::abort();
}

void PrepareIdentity(const CrashReporter::Identity& identity) {
    // Formatted now, while std::string may still be used, so the handler only has to copy bytes.
    // Lines beyond IDENTITY_BYTES are cut.
    FixedText text(handlerState.identity, IDENTITY_BYTES);
    const auto line = [&text](const char* name, const std::string& value) {
        text.Append(name);
        text.Append(": ");
        text.Append(value.data(), value.size());
        text.Append("\n");
    };
    line("app_version", identity.appVersion);
    line("product", identity.productName);
    line("platform", identity.platform);
    handlerState.identityLength = text.Size();
}

}  // namespace

std::string_view CrashReporter::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::AVAILABLE:
            return "AVAILABLE";
        case DependencyStatus::UNAVAILABLE_DIRECTORY:
            return "UNAVAILABLE_DIRECTORY";
        case DependencyStatus::UNAVAILABLE_NOT_WRITABLE:
            return "UNAVAILABLE_NOT_WRITABLE";
        case DependencyStatus::UNAVAILABLE_PATH_TOO_LONG:
            return "UNAVAILABLE_PATH_TOO_LONG";
    }
    return "UNKNOWN";
}

CrashReporter::DependencyStatus CrashReporter::CheckAndFixDependencies(
    const std::filesystem::path& directory) {
    // The extra 1 is the slash that InitializeDefaultApp may add. Both functions use the same
    // limit, so a path accepted here is not refused there for its length.
    if (directory.native().size() + 1 >= MAX_PATH_BYTES) {
        return DependencyStatus::UNAVAILABLE_PATH_TOO_LONG;
    }
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory, error)) {
        return DependencyStatus::UNAVAILABLE_DIRECTORY;
    }
    // Really writes a file, since permission bits alone would not reveal a read-only mount or a
    // full disk.
    const std::string probe = (directory / ".write-check").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return DependencyStatus::UNAVAILABLE_NOT_WRITABLE;
    }
    const bool written = ::write(fd, "ok\n", 3) == 3;
    // Some file systems report a failed write only on close, so its result counts too.
    const bool closed = ::close(fd) == 0;
    ::unlink(probe.c_str());
    return written && closed ? DependencyStatus::AVAILABLE
                             : DependencyStatus::UNAVAILABLE_NOT_WRITABLE;
}

void CrashReporter::CheckAndFixDependenciesAsync(
    std::filesystem::path directory, std::function<void(DependencyStatus)> continuation) {
    // The check and the continuation run as one task on the main-thread queue, so the file access
    // happens on that thread as well. The continuation must not be empty, because calling an empty
    // std::function throws.
    engine::App::Require().MainThread().Post(
        [directory = std::move(directory), continuation = std::move(continuation)] {
            continuation(CheckAndFixDependencies(directory));
        });
}

bool CrashReporter::InitializeDefaultApp(const std::filesystem::path& directory,
                                         const Identity& identity) {
    const std::string& native = directory.native();
    if (native.size() + 1 >= MAX_PATH_BYTES) {
        LogUtils::Error(LOG_TAG, fmt::format("the reports directory path is too long: {0}",
                                             directory.string()));
        return false;
    }
    HandlerState& state = handlerState;
    // The directory and identity are filled in before the handlers go live, so a crash right after
    // installation finds them ready.
    std::memcpy(state.directory, native.data(), native.size());
    state.directoryLength = native.size();
    if (native.empty() || native.back() != '/') {
        state.directory[state.directoryLength++] = '/';
    }
    PrepareIdentity(identity);
    // A repeated call renews the directory and identity but stops here. Installing twice would
    // save our own handlers as the previous ones, and Shutdown could then no longer restore the
    // real ones.
    if (state.installed.exchange(true)) {
        return true;
    }
    // The first backtrace loads the unwinder, which allocates: never let that happen in the
    // handler.
    ::backtrace(state.frames, 1);
    // After a stack overflow the normal stack has no room for a handler, so it gets its own.
    // sigaltstack applies only to the calling thread, so Shutdown belongs on the same one.
    stack_t altStack{};
    altStack.ss_sp = state.altStack;
    altStack.ss_size = sizeof state.altStack;
    ::sigaltstack(&altStack, &state.previousStack);
    for (std::size_t i = 0; i < CRASH_SIGNALS.size(); ++i) {
        struct sigaction action {};
        action.sa_sigaction = &OnCrashSignal;
        sigemptyset(&action.sa_mask);
        // SA_SIGINFO passes the siginfo_t, and SA_ONSTACK selects the alternate stack.
        // SA_RESETHAND restores the default action on entry, so a second signal of the same kind
        // during the report kills the process at once.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
        ::sigaction(CRASH_SIGNALS[i], &action, &state.previous[i]);
    }
    state.previousTerminate = std::set_terminate(&OnTerminate);
    LogUtils::Log(LOG_TAG, "crash handler installed");
    return true;
}

bool CrashReporter::IsInitialized() {
    return handlerState.installed.load();
}

void CrashReporter::Shutdown() {
    HandlerState& state = handlerState;
    // Without an installation the saved handlers hold nothing to restore, so this returns early; a
    // second call does nothing.
    if (!state.installed.exchange(false)) {
        return;
    }
    std::set_terminate(state.previousTerminate);
    // Uses the same index as the installation, so each signal gets its own earlier action back.
    // The alternate stack goes last, once no handler of ours can need it.
    for (std::size_t i = 0; i < CRASH_SIGNALS.size(); ++i) {
        ::sigaction(CRASH_SIGNALS[i], &state.previous[i], nullptr);
    }
    ::sigaltstack(&state.previousStack, nullptr);
    // A later installation then starts without an old reason.
    state.reasonLength.store(0);
}

}  // namespace gallop::services

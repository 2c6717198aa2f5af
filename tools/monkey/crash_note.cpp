/*
 * Keeps one global record of the step in progress and, when a signal or a sanitizer ends the
 * program, adds that step's answers and input to the scenario file and prints a summary to stderr.
 * armCrashNote has to run before the first noteStep, which starts the watchdog only when a hang
 * time is set. The record holds pointers to the caller's strings, not copies, so they must outlive
 * the step.
 */
#include "monkey/crash_note.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define PELLAM2_MONKEY_SANITIZED 1
#endif

namespace pellam::monkey {

namespace {

// Read by the handlers: set before each step, never freed while in use.
struct Note {
    int fd = -1;
    // A fixed buffer lets a handler print the command without using the heap; noteScenario cuts a
    // longer command to 8191 characters.
    char replay[8192] = {};
    std::uint64_t seed = 0;
    long long step = 0;
    const std::string* answers = nullptr;
    const std::string* input = nullptr;
    int hangSeconds = 0;
};
Note note;

void put(int fd, const char* text, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, text, size);
        if (written <= 0) return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}
void put(int fd, const char* text) { put(fd, text, std::strlen(text)); }
// Digits come out lowest first, so 120 is stored as 0, 2, 1 and written from the back; the do loop
// makes 0 print one digit.
void put(int fd, unsigned long long value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) put(fd, &digits[--n], 1);
}

// Only calls that are safe in a signal handler.
void tell(const char* what) {
    if (note.fd >= 0) {
        if (note.answers) put(note.fd, note.answers->data(), note.answers->size());
        if (note.input) {
            put(note.fd, note.input->data(), note.input->size());
            put(note.fd, "\n");
        }
    }
    put(2, "pellam2_monkey: seed ");
    put(2, note.seed);
    put(2, ", step ");
    put(2, static_cast<unsigned long long>(note.step));
    put(2, ": ");
    put(2, what);
    put(2, "\n  replay: ");
    put(2, note.replay);
    put(2, "\n");
}

void onSignal(int sig) {
    if (sig == SIGALRM) {
        tell("the step did not return within the watchdog's time (a hang)");
        // Leaves without running destructors or exit handlers, which could block on whatever the
        // hung step holds.
        _exit(3);
    }
    tell("the game crashed");
    // With the default action back, the raised signal ends the process with its usual status
    // instead of entering this handler again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#ifdef PELLAM2_MONKEY_SANITIZED
void onSanitizerDeath() { tell("a sanitizer stopped the program (its report is above)"); }
#endif

}  // namespace

void armCrashNote(int hangSeconds) {
    note.hangSeconds = hangSeconds;
    std::signal(SIGALRM, onSignal);
#ifdef PELLAM2_MONKEY_SANITIZED
    __sanitizer_set_death_callback(onSanitizerDeath);
#else
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onSignal);
#endif
}

void noteScenario(int fd, const std::string& replayCommand) {
    note.fd = fd;
    std::size_t n = std::min(replayCommand.size(), sizeof note.replay - 1);
    std::memcpy(note.replay, replayCommand.data(), n);
    note.replay[n] = '\0';
}

void noteStep(std::uint64_t seed, long long step, const std::string* answers, const std::string* input) {
    note.seed = seed;
    note.step = step;
    note.answers = answers;
    note.input = input;
    if (note.hangSeconds > 0) alarm(static_cast<unsigned>(note.hangSeconds));
}

void stepDone() {
    if (note.hangSeconds > 0) alarm(0);
}

}  // namespace pellam::monkey

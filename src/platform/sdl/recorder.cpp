/*
 * Writes the session as scenario lines, in an order that lets a replay find each answer ready.
 * Game time and dialog answers only gather in memory until an input, a flush or the end writes
 * them. A caller wraps input handling in beginInput and endInput, because a dialog opened
 * meanwhile must have its answer written before the input's own line.
 */
#include "platform/sdl/recorder.h"

#include "platform/script/scenario.h"

namespace pellam::sdl {

std::unique_ptr<Recorder> Recorder::toFile(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::trunc | std::ios::binary);
    if (!*file) return nullptr;
    auto r = std::make_unique<Recorder>(file.get());
    // Moving the pointer leaves the stream where it is, so `out_` stays valid.
    r->file_ = std::move(file);
    return r;
}

void Recorder::write(const std::string& line) {
    if (!out_) return;
    *out_ << line << '\n';
    out_->flush();
}

void Recorder::writeWait() {
    if (pendingWait_ > 0) write("wait " + std::to_string(pendingWait_));
    pendingWait_ = 0;
}

void Recorder::seed(std::uint64_t seed) { write("seed " + std::to_string(seed)); }

void Recorder::input(const std::string& line) {
    beginInput();
    endInput(line);
}

void Recorder::endInput(const std::string& line) {
    inInput_ = false;
    // The wait passed before this input, so it goes first; the answers belong to the input.
    writeWait();
    for (const std::string& a : answers_) write(a);
    answers_.clear();
    write(line);
}

void Recorder::flushWaitWithAnswers() {
    // Without answers the wait keeps adding up; inside an input, endInput does the writing.
    if (answers_.empty() || inInput_) return;
    for (const std::string& a : answers_) write(a);
    answers_.clear();
    writeWait();
}

void Recorder::finish() {
    for (const std::string& a : answers_) write(a);
    answers_.clear();
    writeWait();
}

void Recorder::fileLoaded(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (!needsFile(name)) return;
    // A second load of the same name then writes nothing.
    known_.insert(name);
    // Written before the input (or wait) that loaded it, as an answer is.
    answer(writeFile(name, bytes));
}

std::string Recorder::keyLine(bool down, int code) {
    return std::string("key ") + (down ? "down " : "up ") + script::keyName(code);
}

std::string Recorder::answerMenu(const std::string& caption) {
    return caption.empty() ? "answer menu none" : "answer menu " + script::scenarioString(caption);
}

std::string Recorder::answerText(const std::string* text) {
    return text ? "answer text " + script::scenarioString(*text) : "answer text-cancel";
}

std::string Recorder::answerFile(const std::string* name) {
    return name ? "answer file " + script::scenarioString(*name) : "answer file-cancel";
}

}  // namespace pellam::sdl

namespace pellam::sdl {

std::string Recorder::writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return "write-file " + script::scenarioString(name) + " " + script::hexBytes(bytes);
}

}  // namespace pellam::sdl

/*
 * Writes a transcript line for calls on their way to the wrapped host. Where the line needs the
 * result, the inner host is asked first and the line follows; elsewhere the line goes out first,
 * so it stands ahead of whatever the call sets off. Text is made printable on the way by quote or
 * bare, and shown hides the saves folder. Those changes touch the transcript alone: the inner host
 * and the caller get the real strings.
 */
#include "engine/trace_host.h"

#include "engine/music.h"
#include "engine/screen.h"

namespace pellam::engine {

namespace {
constexpr char kHexDigits[] = "0123456789abcdef";

// Bytes of 128 and above do not count as controls, so multi-byte text passes through unchanged.
// The parameter is unsigned because a plain char may be negative there and would test as below 32.
bool isControl(unsigned char c) { return c < 32 || c == 127; }

void appendHexEscape(std::string& out, unsigned char c) {
    // The high four bits pick the first digit and the low four the second: a tab, 9, gives 0 and
    // 9, so \x09.
    out += "\\x";
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 15];
}

const char* answerWord(Answer a) {
    switch (a) {
        case Answer::Yes: return "yes";
        case Answer::No: return "no";
        case Answer::Cancel: return "cancel";
    }
    // Reached by a value that none of the cases names.
    return "no";
}
}  // namespace

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\r' || c == '\n') {
            out += "\\n";
            // Skips the LF of a CR LF pair so that it counts as one break; a lone CR, or an LF
            // followed by a CR, is not joined this way.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (isControl(c)) {
            appendHexEscape(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Unlike quote, this leaves quote marks and backslashes alone and writes a line break as its hex
// codes, so CR LF becomes \x0d\x0a.
std::string bare(const std::string& text) {
    std::string out;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (isControl(c))
            appendHexEscape(out, c);
        else
            out += ch;
    }
    return out;
}

TraceHost::TraceHost(Host& inner, TraceSink& sink, std::string savesFolder)
    : inner_(inner), sink_(sink), saves_(std::move(savesFolder)) {}

std::string TraceHost::shown(const std::string& text) const {
    // An empty folder would match at every position without moving the search on, and the loop
    // below would not end.
    if (saves_.empty()) return text;
    std::string out;
    // Marks the first character not yet copied. With saves_ "C:/s" and the text "C:/s/a", the
    // match at 0 writes $SAVES, from becomes 4 and the tail "/a" is added after the loop.
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(saves_, from)) != std::string::npos; from = at + saves_.size())
        out += text.substr(from, at - from) + "$SAVES";
    return out + text.substr(from);
}

void TraceHost::screenShown(const Screen& s) {
    write("show " + s.name());
    inner_.screenShown(s);
}

void TraceHost::screenHidden(const Screen& s) {
    write("hide " + s.name());
    inner_.screenHidden(s);
}

void TraceHost::screenUnloaded(const Screen& s) {
    write("unload " + s.name());
    inner_.screenUnloaded(s);
}

void TraceHost::showMessage(const std::string& text, const std::string& title, MessageIcon icon) {
    // The title is written before the text, the reverse of the parameter order, and the icon is
    // left out of the line.
    write("message " + quote(shown(title)) + " " + quote(shown(text)));
    inner_.showMessage(text, title, icon);
}

// A question's line is written once it is answered: a host that cannot
// answer (a scenario with no answer queued) leaves no line.
Answer TraceHost::askYesNo(const std::string& text, const std::string& title) {
    const Answer a = inner_.askYesNo(text, title);
    write("ask-yes-no " + quote(shown(title)) + " " + quote(shown(text)) + " -> " + answerWord(a));
    return a;
}

Answer TraceHost::askYesNoCancel(const std::string& text, const std::string& title) {
    const Answer a = inner_.askYesNoCancel(text, title);
    write("ask-yes-no-cancel " + quote(shown(title)) + " " + quote(shown(text)) + " -> " + answerWord(a));
    return a;
}

std::optional<std::string> TraceHost::askText(const std::string& prompt, const std::string& title,
                                              const std::string& initial) {
    std::optional<std::string> answer = inner_.askText(prompt, title, initial);
    // A cancelled question ends in the bare word cancel, while a typed answer is quoted, so a
    // player who types cancel can still be told apart.
    write("ask-text " + quote(shown(title)) + " " + quote(shown(prompt)) + " " + quote(shown(initial)) + " -> " +
          (answer ? quote(shown(*answer)) : "cancel"));
    return answer;
}

int TraceHost::popupMenu(const PopupRequest& request) {
    const int chosen = inner_.popupMenu(request);
    std::string line = "popup " + request.menu;
    for (const std::string& item : request.items) line.append(" ").append(quote(shownCaption(item)));
    // An index outside the items counts as no choice. With three items, 0 to 2 are valid; a 3 or a
    // negative number writes none, and the caller gets -1 whatever the host returned.
    const bool valid = chosen >= 0 && static_cast<std::size_t>(chosen) < request.items.size();
    write(line + " -> " + (valid ? quote(shownCaption(request.items[static_cast<std::size_t>(chosen)])) : "none"));
    return valid ? chosen : -1;
}

// By the time this runs the dialog has closed, since its result is an argument. The path is passed
// back as it came, with $SAVES in the line alone.
std::optional<std::string> TraceHost::traceFile(const char* kind, const FileDialog& dialog,
                                                const std::optional<std::string>& chosen) {
    write(std::string(kind) + " " + quote(shown(dialog.title)) + " " + quote(dialog.filter) + " -> " +
          (chosen ? quote(shown(*chosen)) : "cancel"));
    return chosen;
}

std::optional<std::string> TraceHost::openFile(const FileDialog& d) {
    return traceFile("open-file", d, inner_.openFile(d));
}

std::optional<std::string> TraceHost::saveFile(const FileDialog& d) {
    return traceFile("save-file", d, inner_.saveFile(d));
}

void TraceHost::playSound(const std::string& path) {
    write("sound " + bare(path));
    inner_.playSound(path);
}

void TraceHost::playSoundWait(const std::string& path) {
    write("sound-wait " + bare(path));
    inner_.playSoundWait(path);
}

// Gives the start of a line. For "open " the command brings its own trailing space, because a path
// is added after it.
std::string TraceHost::music(const MusicChannel& ch, const char* command) const {
    return "music " + ch.name() + " " + command;
}

int TraceHost::musicOpen(const MusicChannel& ch, const std::string& path) {
    write(music(ch, "open ") + bare(path));
    return inner_.musicOpen(ch, path);
}

int TraceHost::musicPlay(const MusicChannel& ch) {
    write(music(ch, "play"));
    return inner_.musicPlay(ch);
}

int TraceHost::musicStop(const MusicChannel& ch) {
    write(music(ch, "stop"));
    return inner_.musicStop(ch);
}

int TraceHost::musicPrev(const MusicChannel& ch) {
    write(music(ch, "prev"));
    return inner_.musicPrev(ch);
}

int TraceHost::musicClose(const MusicChannel& ch) {
    write(music(ch, "close"));
    return inner_.musicClose(ch);
}

// Forwarded without a line, so a release leaves no mark in the transcript.
void TraceHost::musicRelease(const MusicChannel& ch) { inner_.musicRelease(ch); }

void TraceHost::musicDone(const MusicChannel& ch) {
    write("music-done " + ch.name());
    inner_.musicDone(ch);
}

void TraceHost::pause(int ms) {
    write("pause " + std::to_string(ms));
    inner_.pause(ms);
}

bool TraceHost::deleteFile(const std::string& path) {
    write("file-delete " + bare(shown(path)));
    return inner_.deleteFile(path);
}

std::optional<std::vector<std::uint8_t>> TraceHost::readFile(const std::string& path, std::size_t maxBytes) {
    auto data = inner_.readFile(path, maxBytes);
    // A failed read and an empty file both write 0; the returned optional is what tells them
    // apart.
    write("file-read " + bare(shown(path)) + " " + std::to_string(data ? data->size() : 0));
    return data;
}

bool TraceHost::writeFileStart(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Records the request and its size, not whether the write succeeded; that is in the return
    // value.
    write("file-write " + bare(shown(path)) + " " + std::to_string(bytes.size()));
    return inner_.writeFileStart(path, bytes);
}

std::optional<std::string> TraceHost::readSetting(const std::string& app, const std::string& section,
                                                  const std::string& key) {
    auto value = inner_.readSetting(app, section, key);
    // A setting that is not there is written as two quote marks, while one stored as an empty
    // string leaves nothing after the arrow.
    write("setting-read " + bare(app) + " " + bare(section) + " " + bare(key) + " -> " +
          (value ? bare(*value) : std::string("\"\"")));
    return value;
}

void TraceHost::writeSetting(const std::string& app, const std::string& section, const std::string& key,
                             const std::string& value) {
    write("setting-write " + bare(app) + " " + bare(section) + " " + bare(key) + " " + bare(value));
    inner_.writeSetting(app, section, key, value);
}

void TraceHost::quit() {
    write("quit");
    inner_.quit();
}

}  // namespace pellam::engine

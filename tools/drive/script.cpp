/*
 * Reads a whole script into memory, then plays it line by line against a running game. A line is
 * parsed as it is carried out: the verb picks a branch, which takes its own words and may run
 * frames until its wait is over. Conditions are parsed into functions that look at the game afresh
 * on each call, so one parser serves both a single check and a wait over many frames. An exception
 * ends the script, and is rethrown with the file, line number and text in front.
 */
#include "bot/bot.h"
#include "commands.h"
#include "driven_game.h"
#include "engine/assets/image_data.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "game_view.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace korvath {
namespace {

// The limit for waits with "until". The message in PressKey spells the number out, so change the
// two together.
constexpr float PatienceSeconds = 120.0f;
constexpr float RepeatPauseSeconds = 0.2f;

using Condition = std::function<bool()>;

/// One line of a script, taken word by word.
class Line {
public:
    // Drops a comment from its '#' on. Without one, find gives npos and substr keeps the whole
    // text.
    explicit Line(const std::string& text) : _words(text.substr(0, text.find('#'))) {}

    template <class Word = std::string>
    Word Take() {
        Word word{};
        // Extraction fails at the end of the line and also on text that does not fit the type,
        // such as "x" for an int.
        if (!(_words >> word)) {
            throw std::invalid_argument("a word or number is missing");
        }
        return word;
    }

    // Skips blanks before testing for the end, so that trailing spaces do not count as a further
    // word. This moves the read position, but loses no word.
    bool IsOver() { return (_words >> std::ws).eof(); }
    // Goes by the first character alone: "-1" and ".5" do not count as numbers.
    bool IsNumberNext() { return !IsOver() && std::isdigit(_words.peek()); }

private:
    std::istringstream _words;
};

Condition TakeComparison(Line& line, std::function<int()> figure) {
    const std::string relation = line.Take();
    const int number = line.Take<int>();
    if (relation != "=" && relation != "<" && relation != ">") {
        throw std::invalid_argument("expected =, < or >, not " + relation);
    }
    // Captures copies, since the function is called after this one has returned. For "level < 3"
    // at level 2, the inner choice gives "<", which equals the relation, so the condition holds.
    return [=] {
        const int value = figure();
        return relation == (value == number ? "=" : value < number ? "<" : ">");
    };
}

Condition TakeCondition(Line& line) {
    const std::string subject = line.Take();
    if (subject == "not") {
        // Takes the rest of the line as a condition of its own, so "not" can stand before any of
        // them, even another "not".
        return std::not_fn(TakeCondition(line));
    }
    if (subject == "fighting") {
        return game_view::IsFighting;
    }
    if (subject == "state") {
        // The name is taken while the line is parsed and kept in the function, but the state is
        // looked up at each call.
        return [name = line.Take()] { return game_view::StateName() == name; };
    }
    if (subject == "widget") {
        return [name = line.Take()] { return game_view::TapPointOf(name).has_value(); };
    }
    if (subject == "shown") {
        return [name = line.Take()] { return game_view::IsShown(name); };
    }
    if (subject == "level") {
        return TakeComparison(line, game_view::LevelNumber);
    }
    if (subject == "cash") {
        return TakeComparison(line, game_view::CashAmount);
    }
    if (subject == "enemies") {
        return TakeComparison(line, [] { return int(game_view::LivingEnemies().size()); });
    }
    throw std::invalid_argument("there is no condition " + subject);
}

class ScriptPlayer {
public:
    explicit ScriptPlayer(DrivenGame& game) : _game(game), _bot(game) {}

    void Play(Line& line) {
        const std::string verb = line.Take();
        if (verb == "wait") {
            Wait(line, {});
        } else if (verb == "play") {
            Wait(line, [this] { _bot.Play(); });
            // The bot's last frame may leave keys held, and the next line should not inherit them.
            _game.hands.ReleaseKeys();
        } else if (verb == "key") {
            PressKey(line);
        } else if (verb == "tap" && line.IsNumberNext()) {
            // Counted as in a picture, from the top; the screen's own y runs up.
            const float x = line.Take<float>();
            // On a screen 720 high, "tap 100 50" lands at y = 670.
            TapAt({x, Engine::Get<Screen>().Size().y - line.Take<float>()});
        } else if (verb == "tap") {
            Tap(line.Take());
        } else if (verb == "expect") {
            // Tested once, at this moment. To give the game time, a script has to wait first.
            if (!TakeCondition(line)()) {
                throw std::runtime_error("not so, in " + game_view::StateName());
            }
        } else if (verb == "screenshot") {
            SavePng(_game.Screenshot(), line.Take());
        } else {
            throw std::invalid_argument("there is no command " + verb);
        }
        // Leftover words are looked for after the command has run, because each branch decides for
        // itself how many it takes.
        if (!line.IsOver()) {
            throw std::invalid_argument("unexpected " + line.Take());
        }
    }

private:
    void Wait(Line& line, const std::function<void()>& eachFrame) {
        if (line.IsNumberNext()) {
            _game.RunFor(line.Take<float>(), eachFrame);
        } else if (line.Take() == "until") {
            _game.RunUntil(TakeCondition(line), PatienceSeconds, "the condition", eachFrame);
        } else {
            throw std::invalid_argument("expected seconds, or \"until\"");
        }
    }

    void PressKey(Line& line) {
        const std::string name = line.Take();
        const std::optional<Key> key = KeyNamed(name);
        if (!key) {
            throw std::invalid_argument("there is no key " + name);
        }
        if (line.IsOver()) {
            TapKey(*key);
        } else if (const std::string way = line.Take(); way == "down" || way == "up") {
            _game.hands.SetKey(*key, way == "down");
        } else if (way == "until") {
            // Tapped again and again, a few times a second, as a player hammers a button.
            const Condition done = TakeCondition(line);
            // The condition is tested before each tap, so one that already holds presses nothing.
            // The count adds up the pauses and leaves out the time spent waiting for the key to
            // come up.
            for (float waited = 0.0f; !done(); waited += RepeatPauseSeconds) {
                if (waited > PatienceSeconds) {
                    throw std::runtime_error("hammered the key for 120 s in vain");
                }
                TapKey(*key);
                _game.RunFor(RepeatPauseSeconds);
            }
        } else {
            throw std::invalid_argument("expected \"down\", \"up\" or \"until\", not " + way);
        }
    }

    void TapKey(Key key) {
        _game.hands.Press(key);
        // Runs frames until the key is up again, so that a following tap of the same key is a new
        // press.
        _game.RunUntil([&] { return !_game.hands.IsDown(key); }, 1.0f, "the key to come up");
    }

    void Tap(const std::string& widget) {
        _game.RunUntil([&widget] { return game_view::TapPointOf(widget).has_value(); }, 10.0f,
                       "the widget " + widget);
        // Looked up again after the wait, as the condition there says whether a point exists but
        // does not hand it over.
        TapAt(*game_view::TapPointOf(widget));
    }

    void TapAt(Vec2 position) {
        _game.hands.Tap(position);
        _game.RunUntil([this] { return !_game.hands.IsPointing(); }, 1.0f, "the tap to end");
    }

    DrivenGame& _game;
    PlayerBot _bot;
};

} // namespace

void PlayScript(DrivenGame& game, const std::filesystem::path& file) {
    std::ifstream script(file);
    if (!script) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::vector<std::string> lines;
    bool takesPictures = false;
    for (std::string text; std::getline(script, text);) {
        Line line(text);
        // A blank line has to be ruled out before Take, which would throw on it. Looking through
        // all the lines first lets drawing be prepared before the first command runs.
        takesPictures |= !line.IsOver() && line.Take() == "screenshot";
        lines.push_back(std::move(text));
    }
    if (takesPictures) {
        game.PrepareToDraw();
    }
    ScriptPlayer player(game);
    int number = 0;
    for (const std::string& text : lines) {
        ++number;
        try {
            // Needs a new Line, because the scan above used up words of the earlier one. Blank and
            // comment lines do nothing but are still counted, so the number in an error matches
            // the file.
            if (Line line(text); !line.IsOver()) {
                player.Play(line);
            }
        } catch (const std::exception& error) {
            throw std::runtime_error(
                fmt::format("{}:{}: {}: {}", file.string(), number, text, error.what()));
        }
    }
}

} // namespace korvath

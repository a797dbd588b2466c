#include "metagame/serialization/secret_masking.h"

#include "engine/core/engine.h"
#include "engine/reflection/json.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace korvath {
namespace {

/// Lower case: a member is a secret when its lower-case name contains one of these.
constexpr std::array<std::string_view, 3> secretNames = {"sdkkey", "apptoken", "eventtoken"};

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char letter) { return std::tolower(letter); });
    return lower;
}

bool IsSecretName(std::string_view name) {
    const auto sameLetter = [](unsigned char letter, char secretLetter) {
        return std::tolower(letter) == secretLetter;
    };
    return std::ranges::any_of(secretNames, [&](std::string_view secret) {
        return !std::ranges::search(name, secret, sameLetter).empty();
    });
}

/// Shorter values are too likely to be ordinary words or numbers to be hunted for in other text.
constexpr std::size_t ShortestRememberedSecret = 6;

/// The secrets of this run, each as it reads and as it is written inside a JSON string. Longest
/// first, so that a secret that contains another is masked whole.
struct RememberedSecrets {
    std::vector<std::string> forms;

    void Add(const std::string& value) {
        if (value.size() < ShortestRememberedSecret) {
            return;
        }
        std::string written = Json(value).Dump();
        written = written.substr(1, written.size() - 2);
        for (std::string& form : std::array{value, written}) {
            if (std::ranges::find(forms, form) == forms.end()) {
                forms.push_back(std::move(form));
            }
        }
        std::ranges::stable_sort(forms, std::greater{}, &std::string::size);
    }
};

void Collect(const Json& json, RememberedSecrets& secrets) {
    if (json.IsArray()) {
        for (const Json& item : json.Items()) {
            Collect(item, secrets);
        }
    } else if (json.IsObject()) {
        for (const auto& [name, value] : json.Members()) {
            if (value.IsString() && !value.AsString().empty() && IsSecretName(name)) {
                secrets.Add(value.AsString());
            }
            Collect(value, secrets);
        }
    }
}

/// A letter, digit or joiner, which continues a word or a token.
bool IsWordLetter(char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) != 0 || letter == '_' || letter == '-';
}

/// `text` holds a whole value of `length` letters at `at`, not the middle of a longer word.
bool StandsAlone(std::string_view text, std::size_t at, std::size_t length) {
    const std::size_t end = at + length;
    return (at == 0 || !IsWordLetter(text[at - 1])) &&
           (end == text.size() || !IsWordLetter(text[end]));
}

/// Where the next secret's name ends, or npos.
std::size_t FindSecretName(std::string_view lowerCaseJson, std::size_t from) {
    std::size_t first = std::string_view::npos;
    for (const std::string_view name : secretNames) {
        if (const std::size_t found = lowerCaseJson.find(name, from);
            found != std::string_view::npos) {
            first = std::min(first, found + name.size());
        }
    }
    return first;
}

/// Where the value that begins at `start` ends: at the comma or bracket that follows it.
std::size_t EndOfValue(std::string_view json, std::size_t start) {
    int depth = 0;
    bool inString = false;
    for (std::size_t at = start; at < json.size(); ++at) {
        const char letter = json[at];
        if (inString) {
            at += letter == '\\' ? 1 : 0;
            inString = letter != '"';
        } else if (letter == '"') {
            inString = true;
        } else if (letter == '{' || letter == '[') {
            ++depth;
        } else if ((letter == ',' && depth == 0) ||
                   ((letter == '}' || letter == ']') && --depth < 0)) {
            return at;
        }
    }
    return json.size();
}

} // namespace

std::string MaskSecrets(std::string_view json) {
    const std::string lowerCase = LowerCase(json);
    std::string masked;
    std::size_t copied = 0;
    for (std::size_t nameEnd = FindSecretName(lowerCase, 0); nameEnd < json.size();
         nameEnd = FindSecretName(lowerCase, copied)) {
        const std::size_t valueStart = json[nameEnd] == '"' ? nameEnd + 1 : nameEnd;
        masked += json.substr(copied, valueStart - copied);
        copied = EndOfValue(json, valueStart);
        masked += copied > valueStart ? ":\"***\"" : "";
    }
    return MaskRememberedSecrets(masked.append(json.substr(copied)));
}

void RememberSecrets(const Json& document) {
    if (Engine::Exists()) {
        Collect(document, Engine::Get<RememberedSecrets>());
    }
}

std::string MaskRememberedSecrets(std::string_view text) {
    std::string masked(text);
    if (const RememberedSecrets* secrets = Engine::Find<RememberedSecrets>()) {
        for (const std::string& form : secrets->forms) {
            for (std::size_t at = masked.find(form); at != std::string::npos;
                 at = masked.find(form, at)) {
                if (StandsAlone(masked, at, form.size())) {
                    masked.replace(at, form.size(), "***");
                    at += 3;
                } else {
                    ++at;
                }
            }
        }
    }
    return masked;
}

std::string CutForLog(std::string_view text, std::size_t longest) {
    if (text.size() <= longest) {
        return std::string(text);
    }
    std::size_t end = longest;
    // Not inside a character of several bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return fmt::format("{}... ({} characters in all)", text.substr(0, end), text.size());
}

std::string_view WithoutQuotedInput(std::string_view message) {
    return message.substr(0, message.find("; last read"));
}

} // namespace korvath

#include "metagame/serialization/secret_masking.h"

#include <algorithm>
#include <cctype>

namespace korvath {
namespace {

/// Where the next secret's name ends, or npos.
std::size_t FindSecretName(std::string_view lowerCaseJson, std::size_t from) {
    std::size_t first = std::string_view::npos;
    for (const std::string_view name : {"sdkkey", "apptoken", "eventtoken"}) {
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
    std::string lowerCase(json);
    std::ranges::transform(lowerCase, lowerCase.begin(),
                           [](unsigned char letter) { return std::tolower(letter); });

    std::string masked;
    std::size_t copied = 0;
    for (std::size_t nameEnd = FindSecretName(lowerCase, 0); nameEnd < json.size();
         nameEnd = FindSecretName(lowerCase, copied)) {
        const std::size_t valueStart = json[nameEnd] == '"' ? nameEnd + 1 : nameEnd;
        masked += json.substr(copied, valueStart - copied);
        copied = EndOfValue(json, valueStart);
        masked += copied > valueStart ? ":\"***\"" : "";
    }
    return masked.append(json.substr(copied));
}

std::string_view WithoutQuotedInput(std::string_view message) {
    return message.substr(0, message.find("; last read"));
}

} // namespace korvath

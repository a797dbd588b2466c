#pragma once

#include <string>
#include <string_view>

namespace korvath {

class Json;

/// `json` made fit for a log: the values of the advertisement key and the attribution tokens become
/// "***", and so does every value remembered below, wherever it stands. The text need not be well
/// formed.
std::string MaskSecrets(std::string_view json);

/// Keeps, for the rest of the run, the values of 6 letters or more that `document` holds under the
/// name of a key or a token. A transform can move such a value under another name, or an error
/// message quote it; it is masked there too.
void RememberSecrets(const Json& document);

/// `text` with every remembered value in it replaced by "***", where it stands as a whole value:
/// not where it is only a piece of a longer word or token.
std::string MaskRememberedSecrets(std::string_view text);

/// At most `longest` bytes of `text`, and how long the whole was when it was longer, so that a log
/// line that quotes a document stays readable. Cut after masking: a cut secret may not be known.
std::string CutForLog(std::string_view text, std::size_t longest = 400);

/// A syntax error's message without the piece of input that it quotes, which could be a secret.
std::string_view WithoutQuotedInput(std::string_view message);

} // namespace korvath

#pragma once

#include <string>
#include <string_view>

namespace korvath {

/// `json` made fit for a log: the values of the advertisement key and the attribution tokens become
/// "***". The text need not be well formed.
std::string MaskSecrets(std::string_view json);

/// A syntax error's message without the piece of input that it quotes, which could be a secret.
std::string_view WithoutQuotedInput(std::string_view message);

} // namespace korvath

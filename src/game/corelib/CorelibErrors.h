#pragma once
// The errors the utility library lets reach its callers.

#include <stdexcept>
#include <string>

namespace lb {

/// Malformed encoded input: base64, hex, escapes or zipped text that cannot be decoded.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A bad argument; `paramName()` names the parameter ("text" for the AES pair).
class ArgumentError : public std::invalid_argument {
public:
    /// `message` is what() exactly; the parameter name is kept apart.
    ArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), m_paramName(std::move(paramName)) {}
    const std::string& paramName() const { return m_paramName; }

private:
    std::string m_paramName;
};

/// A cipher that cannot be set up: a key or IV of a length AES does not accept, an empty XOR key.
class CipherSetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lb

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The one error type of both programs: an I/O, conversion or arithmetic failure that ends the
// current event handler. The message is the run time's German text, UTF-8 encoded.
class TRtlError : public std::runtime_error {
public:
    enum class TKind { FileNotFound, AccessDenied, InOut, Convert, DivByZero, Invalid };

    TRtlError(TKind kind, const std::string& utf8Message, int code = 0)
        : std::runtime_error(utf8Message), Kind(kind), Code(code) {}

    TKind Kind;
    int Code; // the error number of an I/O error, 0 otherwise

    static TRtlError FileNotFound();
    static TRtlError AccessDenied();
    static TRtlError InOut(int code);
    // Maps an errno value to the matching error above.
    static TRtlError FromErrno(int err);
    // "'%s' ist kein gültiger Integerwert"; text is Windows-1252 as it was read.
    static TRtlError Convert(std::string_view cp1252Text);
    static TRtlError DivByZero();
};

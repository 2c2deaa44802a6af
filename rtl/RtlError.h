#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The one error type of both programs: an I/O, conversion or arithmetic failure that ends the
// current event handler. The message is the run time's German text, UTF-8 encoded; control
// characters in it (a NUL or CR read from a file) are shown as "?", so the whole text survives
// being passed on as a C string and displayed.
class TRtlError : public std::runtime_error {
public:
    enum class TKind {
        FileNotFound,
        AccessDenied,
        InOut,
        Convert,
        DivByZero,
        Invalid,
        OutOfMemory,
        NotRegularFile,
        TooLarge
    };

    TRtlError(TKind kind, std::string utf8Message, int code = 0)
        : std::runtime_error(VisibleText(std::move(utf8Message))), Kind(kind), Code(code) {}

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
    // A FIFO, device or socket where a file was expected; name is the file's name.
    static TRtlError NotRegularFile(const std::string& name);
    // A text (Windows-1252) with a line break, which a line of a text file cannot hold.
    static TRtlError LineBreak(std::string_view cp1252Text);
    // A file larger than any the program writes.
    static TRtlError TooLarge(const std::string& name, std::size_t limit);
    // "Zu wenig Arbeitsspeicher"
    static TRtlError OutOfMemory();
    // A failure the program did not foresee, as a German message without the library's text.
    static TRtlError Unexpected();
    // The error to show for the exception being handled; call only inside a catch block. Errors
    // of the standard library become German texts: their own are English.
    static TRtlError FromCurrentException();

    // Every byte below 0x20 and DEL become "?"; the rest is left as it is.
    static std::string VisibleText(std::string text);
};

/*
 * Builds the errors shown to the user, each from a kind, a German UTF-8 message and a code for I/O
 * errors. The constructor sends each message through VisibleText, so the functions here need not
 * handle control characters in inserted text. FromErrno and FromCurrentException translate foreign
 * failures into these errors.
 */
#include "rtl/RtlError.h"

#include "rtl/Cp1252.h"

#include <cerrno>
#include <new>
#include <system_error>

TRtlError TRtlError::FileNotFound() {
    return TRtlError(TKind::FileNotFound, "Datei nicht gefunden", 2);
}

TRtlError TRtlError::AccessDenied() {
    return TRtlError(TKind::AccessDenied, "Dateizugriff verweigert", 5);
}

TRtlError TRtlError::InOut(int code) {
    return TRtlError(TKind::InOut, "I/O-Fehler " + std::to_string(code), code);
}

// The errno value itself is kept only in the default case; EACCES, EPERM and EROFS all end up with
// code 5.
TRtlError TRtlError::FromErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return FileNotFound();
    case EACCES:
    case EPERM:
    case EROFS:
        return AccessDenied();
    default:
        return InOut(err);
    }
}

TRtlError TRtlError::Convert(std::string_view cp1252Text) {
    return TRtlError(TKind::Convert,
                     "'" + Cp1252ToUtf8(cp1252Text) + "' ist kein g\xC3\xBCltiger Integerwert");
}

TRtlError TRtlError::LineBreak(std::string_view cp1252Text) {
    return TRtlError(TKind::Invalid, "Der Text '" + Cp1252ToUtf8(cp1252Text) +
                                         "' enth\xC3\xA4lt einen Zeilenumbruch und kann nicht in "
                                         "eine Zeile der Datei geschrieben werden");
}

TRtlError TRtlError::DivByZero() {
    return TRtlError(TKind::DivByZero, "Division durch Null");
}

TRtlError TRtlError::NotRegularFile(const std::string& name) {
    // The name goes in unconverted, so it must be UTF-8 already, unlike the Windows-1252 texts
    // above.
    return TRtlError(TKind::NotRegularFile, "'" + name + "' ist keine gewöhnliche Datei");
}

TRtlError TRtlError::TooLarge(const std::string& name, std::size_t limit) {
    // Whole MiB, rounded down: a limit of 67108864 reads as 64.
    return TRtlError(TKind::TooLarge, "'" + name + "' ist zu groß (höchstens " +
                                          std::to_string(limit >> 20) + " MiB)");
}

TRtlError TRtlError::OutOfMemory() {
    return TRtlError(TKind::OutOfMemory, "Zu wenig Arbeitsspeicher");
}

TRtlError TRtlError::Unexpected() {
    return TRtlError(TKind::Invalid, "Interner Fehler: der Befehl wurde abgebrochen");
}

std::string TRtlError::VisibleText(std::string text) {
    // Without the cast a signed char would make UTF-8 bytes from 0x80 up negative, and umlauts
    // would become "?".
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

TRtlError TRtlError::FromCurrentException() {
    try {
        // Rethrows the exception being handled to sort it by type; with none active this
        // terminates the program.
        throw;
    } catch (const TRtlError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    } catch (const std::system_error& e) {
        // File-system calls of the library: the same texts as the run time's own I/O errors.
        const bool os = e.code().category() == std::generic_category() ||
                        e.code().category() == std::system_category();
        return os ? FromErrno(e.code().value()) : Unexpected();
    } catch (...) {
        return Unexpected();
    }
}

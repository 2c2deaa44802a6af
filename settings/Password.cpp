/*
 * Turns passwords into salted Argon2id digests through libsodium and compares an entered password
 * with the stored one. The stored text may be a digest or plain, and its prefix alone decides
 * which, so checking and storing both branch on that first.
 */
#include "settings/Password.h"

#include "rtl/RtlError.h"

#include <sodium.h>

#include <cerrno>
#include <mutex>

namespace {

constexpr std::string_view DigestPrefix = "$argon2id$";

void InitSodium() {
    // A call that throws does not count as done, so after a failed sodium_init the next caller
    // tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw TRtlError::InOut(ENOSYS);
    });
}

// A fresh salt every time; the text (under 128 characters) fits the 255-character password line.
std::string PasswordDigest(std::string_view password) {
    InitSodium();
    char digest[crypto_pwhash_STRBYTES];
    // Cleared first so that an older error is not reported; ENOMEM serves when the failing call
    // sets none.
    errno = 0;
    if (crypto_pwhash_str(digest, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw TRtlError::FromErrno(errno != 0 ? errno : ENOMEM);
    return digest;
}

} // namespace

bool IsPasswordDigest(std::string_view password) {
    return password.starts_with(DigestPrefix);
}

std::string StoredPasswordForm(std::string_view password) {
    if (IsPasswordDigest(password))
        return std::string(password);
    return PasswordDigest(password);
}

bool CheckPassword(const TSettings& settings, std::string_view entered) {
    if (!IsPasswordDigest(settings.Password))
        return entered == settings.Password;
    InitSodium();
    return crypto_pwhash_str_verify(settings.Password.c_str(), entered.data(), entered.size()) == 0;
}

void SetPassword(TSettings& settings, std::string_view newPassword) {
    settings.Password = PasswordDigest(newPassword);
}

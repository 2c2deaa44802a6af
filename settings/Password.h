#pragma once

#include "settings/Options.h"

#include <string>
#include <string_view>

// Digest form: libsodium's Argon2id text ("$argon2id$..."); any other text is a plain password.
// Passwords are Windows-1252 bytes; a plain password compares exactly, case included.
bool CheckPassword(const TSettings& settings, std::string_view entered);
// Stores the digest of newPassword with a fresh salt.
void SetPassword(TSettings& settings, std::string_view newPassword);
bool IsPasswordDigest(std::string_view password);
// The password as the options file holds it: a digest stays, a plain password is digested.
std::string StoredPasswordForm(std::string_view password);

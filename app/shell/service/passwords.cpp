// The service password settings: their defaults (as hashes only), the store
// in the prefix, checking and changing.
#include "app/shell/service/passwords.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/shell/files/whole_file.h"
#include "platform/kernel/files/prefix.h"

namespace {

// Checks and changes service passwords, keeping argon2id hashes rather than the passwords. Each
// setting has two hashes, one of the exact text and one of its upper-case form, and the request's
// flag decides which one a typed password is verified against. Hashes come from the store file
// when it has an entry for the setting, otherwise from the built-in default. The store is read
// afresh for each check, so a change takes effect at the next one.
struct password_hashes {
    std::string exact;   // of the password as set
    std::string folded;  // of the password in upper case
};

struct password_setting {
    const char* name;
    const char* default_hash;  // the default password is upper case: one hash serves both forms
};

constexpr std::array<password_setting, 5> password_settings{{
    {system_privilege_password,
     "$argon2id$v=19$m=65536,t=2,p=1$nDZRxU+ueI6acEysood6KQ$ZN2Hc6C/flznjSt+01vxRce/WPpzupr7YvNgvGfja1k"},
    {oscope_privilege_password,
     "$argon2id$v=19$m=65536,t=2,p=1$qu/Y1Uop+S1jYmqLw9EChw$9XP50DDR+MgSpenuJCBoCL4tkdxkfUt6hvuijVAg6cY"},
    {rs422_operations_password,
     "$argon2id$v=19$m=65536,t=2,p=1$kcHAR/AZ8bdlrH/qnj3IUw$M8wl9MUpbSWAvE2gJmnIKBbc9YNSrXuZLBWnD892aj4"},
    {output_level_password,
     "$argon2id$v=19$m=65536,t=2,p=1$O3H8H+YWEi98ckYI118SuA$elpZ55NNcBRTxtTEz6E8ZVSNT8ScjT4KpFRxsmdSplE"},
    {raw_data_password,
     "$argon2id$v=19$m=65536,t=2,p=1$7riT6sqyvPLo7d//1LKcUg$ST7MbAJIAt88POM26L4nbLI+rANEJr029XHnF/FSQgc"},
}};

constexpr unsigned store_mode = 0600;

// The pointer refers to the static table and stays valid; null means an unknown name. Names must
// match in letter case.
const password_setting* find_setting(std::string_view name) {
    for (const password_setting& s : password_settings)
        if (name == s.name) return &s;
    return nullptr;
}

// The typed text in one letter case, for the comparisons that ignore case:
// ASCII letters only, as the upper-case edits fold them.
std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// sodium_init returns 1 when the library is already set up, so repeated calls count as success.
bool sodium_ready() { return sodium_init() >= 0; }

std::string store_path() { return win::prefix_directory() + "/service_passwords"; }

// Lines "setting exact-hash folded-hash"; lines starting with '#' are notes.
std::map<std::string, password_hashes> read_store() {
    std::map<std::string, password_hashes> entries;
    std::ifstream in(store_path());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        password_hashes h;
        // A line with missing fields leaves those hashes empty but still makes an entry, and an
        // empty hash matches no password.
        fields >> name >> h.exact >> h.folded;
        // Lines with unknown names are dropped here and so disappear at the next write. When a
        // setting occurs twice, the later line wins.
        if (find_setting(name)) entries[name] = h;
    }
    return entries;
}

bool write_store(const std::map<std::string, password_hashes>& entries) {
    std::string text = "# Service password hashes (argon2id); change them with zvrpasswd.\n";
    for (const auto& [name, h] : entries) text += name + " " + h.exact + " " + h.folded + "\n";
    std::error_code ec;
    // The error code only keeps this from throwing; a directory that could not be made shows up
    // when the replacement fails.
    std::filesystem::create_directories(win::prefix_directory(), ec);
    auto replacement = begin_file_replacement(store_path(), store_mode, false);
    return replacement && finish_file_replacement(*replacement, text);
}

// A setting found in the store keeps what is stored there, even when it is
// damaged: a damaged entry refuses every password rather than bringing the
// default back.
password_hashes hashes_of(const password_setting& setting) {
    auto entries = read_store();
    auto it = entries.find(setting.name);
    if (it != entries.end()) return it->second;
    return {setting.default_hash, setting.default_hash};
}

// Takes the candidate by value so that it can wipe its own copy. Salt and cost are read from the
// hash string, so hashes made with other costs still verify.
bool verify(const std::string& hash, std::string candidate) {
    bool ok = crypto_pwhash_str_verify(hash.c_str(), candidate.data(), candidate.size()) == 0;
    sodium_memzero(candidate.data(), candidate.size());
    return ok;
}

bool hash(std::string password, std::string& out) {
    char buffer[crypto_pwhash_STRBYTES];
    // Each call draws a new salt, so the exact and folded hashes differ even for an all-capitals
    // password. It fails when the memory it needs cannot be had, and out is then left alone.
    bool ok = crypto_pwhash_str(buffer, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
    sodium_memzero(password.data(), password.size());
    if (ok) out = buffer;
    return ok;
}

bool acceptable_password(std::string_view password) {
    // Length is counted in bytes. The cast matters where char is signed: bytes of accented letters
    // would be negative, fall below 0x20 and be refused.
    return !password.empty() && password.size() <= max_password_length &&
           std::none_of(password.begin(), password.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// found separates "a|" from "a": both give the part "a" and leave rest empty, but only the first
// had a bar.
std::string_view next_part(std::string_view& rest, bool& found) {
    std::size_t bar = rest.find('|');
    found = bar != std::string_view::npos;
    std::string_view part = rest.substr(0, bar);
    rest = found ? rest.substr(bar + 1) : std::string_view();
    return part;
}

}  // namespace

password_request parse_password_request(std::string_view text) {
    password_request r;
    bool more = false;
    r.title = next_part(text, more);
    if (more) r.setting = next_part(text, more);
    // True only when a second bar was seen: "T|s|" has an empty flag, "T|s" has none. The flag
    // takes all the remaining text, so "T|s|Y|x" gives "Y|x".
    r.has_flag = more;
    r.flag = text;
    return r;
}

// One Y or y anywhere is enough; an empty flag means letter case is ignored.
bool is_case_sensitive_flag(std::string_view flag) { return flag.find_first_of("Yy") != std::string_view::npos; }

bool is_service_password_setting(std::string_view setting) { return find_setting(setting) != nullptr; }

bool check_service_password(std::string_view setting, std::string_view typed, std::string_view flag) {
    const password_setting* s = find_setting(setting);
    if (!s || typed.empty() || !sodium_ready()) return false;
    password_hashes h = hashes_of(*s);
    if (is_case_sensitive_flag(flag)) return verify(h.exact, std::string(typed));
    return verify(h.folded, folded(typed));
}

bool set_service_password(std::string_view setting, std::string_view password) {
    const password_setting* s = find_setting(setting);
    if (!s || !acceptable_password(password) || !sodium_ready()) return false;
    password_hashes h;
    // Both hashes are made before the store is touched, so a failure here leaves the old password
    // in force.
    if (!hash(std::string(password), h.exact) || !hash(folded(password), h.folded)) return false;
    // The whole file is rewritten, so the other settings' entries must be read first or they would
    // fall back to their defaults.
    auto entries = read_store();
    entries[s->name] = h;
    return write_store(entries);
}

// The service passwords: five settings that unlock service functions (the
// system privilege, the oscilloscope privilege, RS-422 operation, the +4 dBu
// output level and raw error data). Each is kept as two salted hashes (of the
// password as set, and of it in upper case) in the prefix's file
// "service_passwords", which only its owner may read; a setting that is not in
// the file has its default. No password is kept, shown or logged in the clear.
//
// The password prompt is opened with a request text "title|setting|flag" that
// names the setting to check against; the flag makes the comparison
// case-sensitive when it holds "Y" or "y".
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* system_privilege_password = "system_privilege";
inline constexpr const char* oscope_privilege_password = "oscope_privilege";
inline constexpr const char* rs422_operations_password = "rs422_operations";
inline constexpr const char* output_level_password = "output_level";
inline constexpr const char* raw_data_password = "raw_data";

inline constexpr const char* system_privilege_request = "System Privileges|system_privilege|n";
inline constexpr const char* oscope_privilege_request = "Oscope Privileges|oscope_privilege|n";
inline constexpr const char* rs422_operations_request = "RS-422 Operations|rs422_operations|n";
inline constexpr const char* output_level_request = "+4dBu Output Level Option|output_level|n";
inline constexpr const char* raw_data_request = "Raw Data Collection Control|raw_data|Y";

constexpr std::size_t max_password_length = 29;  // what the prompt's edit reads

// A request text in its parts; has_flag is false when the text has no third part.
struct password_request {
    std::string title;
    std::string setting;
    std::string flag;
    bool has_flag = false;
};
password_request parse_password_request(std::string_view text);
// Whether a flag part asks for a case-sensitive comparison.
bool is_case_sensitive_flag(std::string_view flag);

bool is_service_password_setting(std::string_view setting);

// Whether typed is the setting's password: the whole text, not a part of it;
// compared without regard to letter case unless the flag is case-sensitive.
// An unknown setting or an empty text is refused.
bool check_service_password(std::string_view setting, std::string_view typed, std::string_view flag);

// Stores a new password for the setting. Refused (false, nothing changed) for
// an unknown setting, an empty password, one longer than max_password_length
// or with control characters, and when the file cannot be written.
bool set_service_password(std::string_view setting, std::string_view password);

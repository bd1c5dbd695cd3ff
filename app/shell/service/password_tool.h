// The technician's tool for changing a service password ("zvrpasswd SETTING").
#pragma once

#include <iosfwd>
#include <string_view>

// Reads the new password twice (one line each) and stores it when both agree.
// 0 changed; 1 refused, with the reason written to out.
int change_service_password(std::string_view setting, std::istream& in, std::ostream& out);

// The tool's whole run on the terminal: echo is off while the password is
// typed. 0 changed, 1 refused, 2 wrong arguments.
int run_service_password_tool(int argc, const char* const* argv);

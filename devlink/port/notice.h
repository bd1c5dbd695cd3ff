// The library's message boxes. The library may run in a process that has no
// window: the box is owned by whatever window has the focus (none is fine),
// and the platform journals it and takes its default when nobody can answer.
#pragma once

namespace devlink {

void warn(const char* text, const char* caption);  // warning icon
void tell(const char* text, const char* caption);  // plain OK box

}  // namespace devlink

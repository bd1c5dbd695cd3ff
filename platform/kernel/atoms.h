// The global atom table: names (compared without regard to case) behind
// 16-bit atoms from 0xC000 up, counted: each add of a name needs a delete
// before the atom goes, as DDE partners add and delete each other's atoms.
#pragma once
#include "platform/types.h"

namespace win {

ATOM global_add_atom(const char* name);  // 0 for an empty or null name
ATOM global_find_atom(const char* name);
ATOM global_delete_atom(ATOM atom);      // 0 when done, the atom when it was not one
UINT global_get_atom_name(ATOM atom, char* buffer, int size);

}  // namespace win

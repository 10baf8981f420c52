#pragma once
// The lookup kinds of the open baskets.

#include "ui/dialogs/rehbersorgu.h"

inline constexpr TRehberListType rbPlsAcikSepet{2};
inline constexpr TRehberListType rbTumAcikSepet{3};
inline constexpr TRehberListType rbMusteriAcikSepet{4};

namespace basket {
// Registers these kinds with the lookup; the program does it once at start.
void rehberTurleriniKaydet();
} // namespace basket

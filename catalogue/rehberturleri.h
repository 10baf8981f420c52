#pragma once
// The lookup kinds of the equivalence and complement groups.

#include "ui/dialogs/rehbersorgu.h"

inline constexpr TRehberListType rbMuadil{7};
inline constexpr TRehberListType rbTamamlayici{8};

namespace catalogue {
// Registers these kinds with the lookup; the program does it once at start.
void rehberTurleriniKaydet();
} // namespace catalogue

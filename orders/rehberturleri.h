#pragma once
// The lookup kinds of the orders.

#include "ui/dialogs/rehbersorgu.h"

inline constexpr TRehberListType rbBekleyenSip{5};
inline constexpr TRehberListType rbMusteriSiparis{6};

namespace orders {
// Registers these kinds with the lookup; the program does it once at start.
void rehberTurleriniKaydet();
} // namespace orders

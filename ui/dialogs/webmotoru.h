#pragma once
// The embedded browser engine's start conditions, in one place for every page that embeds a
// browser. Chromium refuses to start as root with its sandbox: for root only the sandbox is
// switched off. The engine reads this when its first page is made, so calling it before the
// application object exists (the program's start) or before the first page (tests) both work.

void webMotoruHazirla();

#pragma once
// The about box: product, version and the maker's notices.

void ShowAboutDialog();

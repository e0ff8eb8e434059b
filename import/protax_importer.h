#pragma once
// The importer of Forbes ProTax ".tax" files: one client's return, in lines of a key
// and a value at fixed columns, gathered into the Return data and written at the end.

class CBrelConverterView;

// Asks for the file and imports it; the view's database must be open.
void ImportProTax(CBrelConverterView& view);

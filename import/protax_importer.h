#pragma once
// The importer of Forbes ProTax ".tax" files: one client's return, in lines of a key
// and a value at fixed columns, gathered into the Return data and written at the end.

#include <string_view>

class CBrelConverterView;
struct ReturnData;

// Asks for the file and imports it; the view's database must be open.
void ImportProTax(CBrelConverterView& view);

// One line of the file read into `data`; a line that matches no key is passed over.
void ReadProTaxLine(ReturnData& data, std::string_view line);

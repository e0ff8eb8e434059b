#pragma once
// The importer of CSM ".prn" reports: "INFORMATION REQUEST SCHEDULE"s of many clients
// for one tax year, paged, each client's entries in numbered sections. Every entry is
// written as soon as it is read, under the client found by its reference code.

class CBrelConverterView;

// Asks for the report and imports it for the Return data's tax year; the view's
// database must be open.
void ImportCsm(CBrelConverterView& view);

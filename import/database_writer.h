#pragma once
// Stores the Return data that the record view holds in the professional database: the
// client, the year's tax form, every pending entry and every row image; then clears it.

class CBrelConverterView;

// Flag 1 writes a whole return of one client, found by tax reference and names, and
// commits it; flag 0 one entry, its client found by reference code, into the client's
// transaction, which its importer commits when the client ends (outside an import
// each call commits). Each attempt is rolled back whole when the database refuses a
// row, and the write starts again with a new client number, up to 100 times. A failure
// of the database itself (a full disk, a lock held past the wait) is not tried again:
// the client is rolled back and the import ends (import/import_clients.h). The Return
// data is cleared at the end, however the write went. Gives 1 when a new tax-form row
// was stored.
int WriteReturnData(CBrelConverterView& view, int flag);

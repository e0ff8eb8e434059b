#pragma once
// Stores the Return data that the record view holds in the professional database: the
// client, the year's tax form, every pending entry and every row image; then clears it.

class CBrelConverterView;

// Flag 1 writes a whole return of one client, found by tax reference and names; flag 0
// one entry, its client found by reference code. A database failure starts the whole
// write again with a new client number, up to 100 times; rows stored by a failed
// attempt stay and are found again. The Return data is cleared at the end, however the
// write went. Gives 1 when a new tax-form row was stored.
int WriteReturnData(CBrelConverterView& view, int flag);

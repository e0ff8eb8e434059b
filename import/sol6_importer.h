#pragma once
// The importer of SOL6 Pertax mail-merge ".rtf" files: a table of clients, one row a
// line, each client written as soon as its row is read. The RTF is not parsed.

class CBrelConverterView;

// Asks for the file and imports it; the view's database must be open.
void ImportSol6MailMerge(CBrelConverterView& view);

#pragma once
// A new, empty professional database with one table per record-set class.

#include <string>

// Makes the database file at path with the 32 tables, each column of the kind that its
// binding gives. [ID] is unique where it is the row key, so that UpdateWithKeyRetry
// hears of a taken key; so are [Client].[CLIENTID] and [Partnership].[PClientid]. Throws
// CDaoException, its description naming the file, when the file exists or cannot be
// made. The file gets its name only once it is whole: a failure, or a stop signal,
// leaves nothing under the name, and a run killed outright leaves its work in a run
// folder beside it that the next run removes (see RunFolder).
void CreateProfessionalDatabase(const std::string& path);

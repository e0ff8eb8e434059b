#pragma once
// Hand-made CSM report lines for the importer's tests, and a report of many clients
// with the check that each of them is in a database whole or not at all.

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t kRightColumn = 67;

inline std::string Pad(std::string text, std::size_t column) {
  text.resize(std::max(text.size(), column), ' ');
  return text;
}

inline std::string TaxRef(const std::string& reference, int page) {
  return Pad("Tax Ref     : " + reference, kRightColumn) + std::to_string(page);
}

inline std::string ClientName(const std::string& name, const std::string& reference) {
  return Pad("Client Name : " + name, kRightColumn) + reference;
}

// A page's heading lines.
inline std::vector<std::string> Heading(const std::string& taxReference, int page,
                                        const std::string& name = "Mr John Smith",
                                        const std::string& reference = "SMITHJ") {
  return {"INFORMATION REQUEST SCHEDULE", TaxRef(taxReference, page), ClientName(name, reference),
          "Date        : 06/04/1998",     "Year to  5 April 1998",   std::string(79, '-')};
}

// Each client of the many-client report is six rows: the client, its tax form and
// four savings accounts, each account written on its own.
constexpr int kAccountsPerClient = 4;

inline std::string ManyClientsReference(int client) { return "CLIENT" + std::to_string(client); }

// Clients CLIENT0 to CLIENT<count - 1>, one page each.
inline std::vector<std::string> ManyClientsReport(int count) {
  std::vector<std::string> lines;
  for (int client = 0; client < count; ++client) {
    const std::vector<std::string> heading =
        Heading(std::to_string(1000000000 + client), 1, "Mr Pat Client" + std::to_string(client),
                ManyClientsReference(client));
    lines.insert(lines.end(), heading.begin(), heading.end());
    lines.insert(lines.end(), {"", "N.S.B. ORDINARY ACCOUNT (39)", std::string(28, '-')});
    for (int account = 0; account < kAccountsPerClient; ++account) {
      lines.push_back("Account " + std::to_string(client) + "-" + std::to_string(account));
    }
  }
  return lines;
}

// The first number the query gives.
inline long long QueryNumber(sqlite3* connection, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr);
  const long long number =
      sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
  sqlite3_finalize(statement);
  return number;
}

struct ClientsFound {
  int whole = 0;
  std::vector<std::string> broken;  // what is wrong, one line each
};

// Which clients of the many-client report the database holds whole; a client with some
// of its rows, and a row of no client stored, are broken.
inline ClientsFound FindManyClients(sqlite3* connection, int count) {
  ClientsFound found;
  for (int client = 0; client < count; ++client) {
    const std::string reference = ManyClientsReference(client);
    const std::string id =
        "(SELECT CLIENTID FROM Client WHERE REFCODE = '" + reference + "')";
    const long long clients =
        QueryNumber(connection, "SELECT count(*) FROM Client WHERE REFCODE = '" + reference + "'");
    if (clients == 0) continue;
    const long long forms =
        QueryNumber(connection, "SELECT count(*) FROM TaxForm WHERE CLIENTID = " + id);
    const long long accounts =
        QueryNumber(connection, "SELECT count(*) FROM Interest WHERE CLIENTID = " + id);
    if (clients == 1 && forms == 1 && accounts == kAccountsPerClient) {
      ++found.whole;
    } else {
      found.broken.push_back(reference + ": " + std::to_string(clients) + " client rows, " +
                             std::to_string(forms) + " tax forms, " + std::to_string(accounts) +
                             " accounts");
    }
  }
  for (const char* table : {"Client", "TaxForm"}) {
    const long long rows = QueryNumber(connection, std::string("SELECT count(*) FROM ") + table);
    if (rows != found.whole) {
      found.broken.push_back(std::to_string(rows) + " rows in " + table + " for " +
                             std::to_string(found.whole) + " whole clients");
    }
  }
  const long long accounts = QueryNumber(connection, "SELECT count(*) FROM Interest");
  if (accounts != found.whole * kAccountsPerClient) {
    found.broken.push_back(std::to_string(accounts) + " accounts for " +
                           std::to_string(found.whole) + " whole clients");
  }
  return found;
}

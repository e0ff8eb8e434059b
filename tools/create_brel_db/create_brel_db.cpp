// create_brel_db <path>: makes a new, empty professional database with the tables of
// the filing program's record sets. An existing file is never overwritten.

#include <iostream>

#include "app/recordsets/professional_database.h"
#include "platform/dao/dao_exception.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: create_brel_db <path>\n";
    return 2;
  }
  try {
    CreateProfessionalDatabase(argv[1]);
  } catch (const CDaoException& error) {
    std::cerr << "create_brel_db: " << error.Description() << "\n";
    return 1;
  }
  return 0;
}

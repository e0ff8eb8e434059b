#pragma once
// The entry functions of the fuzz targets. libFuzzer calls one of them per program; the
// replay test calls each on its saved inputs, so that every input once found stays fixed.

#include <cstddef>
#include <cstdint>

int FuzzQvzReader(const std::uint8_t* data, std::size_t size);
int FuzzGatewayAnswer(const std::uint8_t* data, std::size_t size);
int FuzzControlFile(const std::uint8_t* data, std::size_t size);
int FuzzIrMarkBoxes(const std::uint8_t* data, std::size_t size);
int FuzzCommandLine(const std::uint8_t* data, std::size_t size);
int FuzzCollectionText(const std::uint8_t* data, std::size_t size);
int FuzzFormsData(const std::uint8_t* data, std::size_t size);
int FuzzTemplate(const std::uint8_t* data, std::size_t size);
int FuzzFormSet(const std::uint8_t* data, std::size_t size);
int FuzzModuleVersion(const std::uint8_t* data, std::size_t size);
int FuzzScriptCompiler(const std::uint8_t* data, std::size_t size);
int FuzzStoredProgram(const std::uint8_t* data, std::size_t size);
int FuzzFilingText(const std::uint8_t* data, std::size_t size);
int FuzzConsumerFields(const std::uint8_t* data, std::size_t size);
int FuzzRegistry(const std::uint8_t* data, std::size_t size);
int FuzzMetaFilePlayer(const std::uint8_t* data, std::size_t size);
int FuzzProTaxImport(const std::uint8_t* data, std::size_t size);
int FuzzSol6Import(const std::uint8_t* data, std::size_t size);
int FuzzCsmImport(const std::uint8_t* data, std::size_t size);

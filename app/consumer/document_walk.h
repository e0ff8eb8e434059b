#pragma once
// The walk of a consumer document: every node, children before the node's own
// fields, every field handed to the mapping with its text form.

#include "app/consumer/field_mapping.h"
#include "ostrel/ostrel_interfaces.h"

namespace consumer {

// Node identifiers whose own row flag is handed to their children, so that a child
// group fills the row of the employment or trade above it.
inline constexpr LONG kEmploymentNode = 5844;
inline constexpr LONG kSelfEmploymentNode = 6277;

// Walks `node` at `depth` (0 for the root) and everything below it. `rowFlag` is the
// row flag the caller hands down; the callers hand a flag of their own that is 0.
// A failing engine call ends the walk of the node it was made on (a failing field
// skips that field); the rest of the tree goes on. Every object taken from the
// engine is released on every road.
void WalkDocumentFields(FieldMapping& mapping, IOstrelCollection* node, int depth, int& rowFlag);

}  // namespace consumer

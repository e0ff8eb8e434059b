/* The interface between the script engine and a collection-handler library. It is
   plain C, so a handler can be built by any compiler, and every script argument is
   a pointer-width word, so that a text pointer reaches the handler whole. */
#ifndef TOLK_ABS_LAYER_H
#define TOLK_ABS_LAYER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The version a handler's GetAbsVersion must return. */
enum { kAbsVersion = 102 };

/* One script argument: a pointer to a NUL-terminated text, valid during the call. */
typedef intptr_t AbsArgument;

typedef struct AbsObject AbsObject;

/* The operations of a collection or of one of its members; made by the handler. */
typedef struct AbsObjectOperations {
  int (*IsValid)(AbsObject* self);                          /* non-zero when usable */
  const char* (*Value)(AbsObject* self);                    /* the member's value text */
  int (*ColumnCount)(AbsObject* self);
  void (*Sort)(AbsObject* self, const char* key, int64_t order);
  AbsObject* (*ColumnByIndex)(AbsObject* self, int64_t index);
  AbsObject* (*ChildByName)(AbsObject* self, const char* name); /* null when absent */
  int (*AtEnd)(AbsObject* self);                            /* non-zero past the last row */
  void (*MoveFirst)(AbsObject* self);
  void (*MoveNext)(AbsObject* self);
  void (*SelectRow)(AbsObject* self, int64_t row);
} AbsObjectOperations;

/* A collection, or a member of one; a member whose type name is "Collection" (in
   any letter case) is itself a collection. */
struct AbsObject {
  const AbsObjectOperations* operations;
  const char* name;
  const char* typeName;
};

/* The exports of a handler library, looked up by these names. The first four are
   required; AddReference is called once after loading, DeleteReference once before
   the library is freed. */
typedef AbsObject* (*AbsLoadCollectionExport)(int reserved, const AbsArgument* arguments,
                                              int count); /* "LoadCollection"; reserved is 0 */
typedef void (*AbsDestroyCollectionExport)(AbsObject* collection); /* "DestroyCollection" */
typedef int (*AbsSendCommandExport)(const AbsArgument* arguments,
                                    int count);           /* "AbsSendCommand"; 0 refuses */
typedef int (*AbsGetVersionExport)(void);                 /* "GetAbsVersion" */
typedef void (*AbsReferenceExport)(void);                 /* "AddReference", "DeleteReference" */

#ifdef __cplusplus
}
#endif

#endif

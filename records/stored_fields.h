#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "records/case_record.h"

namespace blotbook::records {

// A case's sixteen fields as a database keeps them, in record order (Field), every byte
// kept: the status "active" for Y, "deleted" for N, else its one character; the record
// number in decimal; every other field its stored text (text/stored_text.h).
using StoredFields = std::array<std::string, field_layouts.size()>;

// The stored fields of a record.
StoredFields stored_fields(const CaseRecord& record);

// The record of stored fields, byte for byte the one they were made from: nullopt when
// one of them can be no such field.
std::optional<CaseRecord> record_of_stored_fields(const StoredFields& fields);

}  // namespace blotbook::records

// A report data file (.trpt) in memory. Names are found whatever their letter case, and an index
// outside its array throws std::out_of_range. One thread at a time uses a document.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "host/pools.h"
#include "host/streams.h"
#include "host/text.h"
#include "report/field_value.h"

namespace zentrix {

inline constexpr TextView kDataExtension = L".trpt";
inline constexpr TextView kDescriptionExtension = L".xml";

struct tagFIELDDEF {
  int index = 0;  // Set on adding.
  FieldType type = FieldType::Text;
  CString name;
  CString caption = name;
  // The rest is carried for the file's writer.
  CString extraText;
  int firstNumber = 100;
  int secondNumber = 0;
  bool switchOn = true;

  bool operator==(const tagFIELDDEF&) const = default;
};

struct tagRECORDTAG {
  CString name;
  CString value;
  int row = 0;

  bool operator==(const tagRECORDTAG&) const = default;
};

class CTrptDocumentBaseEx;

// One row of a report. Its values lie in its document's pool.
class CTrptRecordEx {
 public:
  CTrptRecordEx(CTrptDocumentBaseEx& document, bool flag) : document_(document), flag_(flag) {}
  CTrptRecordEx(const CTrptRecordEx&) = delete;

  bool GetFlag() const { return flag_; }
  void SetFlag(bool flag) { flag_ = flag; }

  int GetFieldValCount() const { return static_cast<int>(values_.size()); }
  const tagFIELDVAL& GetFieldValAt(int index) const { return *values_.at(index); }
  std::span<const tagFIELDVAL* const> GetFieldVals() const { return values_; }
  // The first value stored under the name, or null.
  const tagFIELDVAL* FindFieldVal(TextView name) const;
  // The position of the first value of the name's definition; -1 without the one or the other.
  int FindFieldPos(TextView name) const;

  // A missing value reads as zero, and the number zero as the empty text.
  CString GetFieldOfStr(TextView name) const;
  double GetFieldOfDouble(TextView name) const;
  int GetFieldOfLong(TextView name) const;

  // Appends a value of any document, sharing an equal entry of the pool if there is one.
  void AddFieldVal(const tagFIELDVAL& value);
  // These never share. A number nearer to zero than 0.0001 is not added.
  void AddFieldOfDouble(TextView name, double value);
  void AddFieldOfLong(TextView name, int value);
  void AddFieldOfStr(TextView name, TextView value);
  // These replace the value at FindFieldPos, or else add one.
  void SetFieldOfDouble(TextView name, double value);
  void SetFieldOfLong(TextView name, int value);
  void SetFieldOfStr(TextView name, TextView value);

  // Takes the other's flag and appends its values.
  void CopyFrom(const CTrptRecordEx& other);
  // Holds the other's value of the field, as the other holds it, in place of its own; holds none
  // when the other holds none.
  void TakeFieldVal(const CTrptRecordEx& other, TextView name);

 private:
  friend class CTrptDocumentBaseEx;

  void Add(TextView name, const tagFIELDVAL::Content& content);
  bool Replace(TextView name, const tagFIELDVAL::Content& content);

  CTrptDocumentBaseEx& document_;
  std::vector<const tagFIELDVAL*> values_;
  bool flag_;
};

// All of a document but its records: field definitions, record tags and the pools.
class CTrptDocumentBaseEx {
 public:
  virtual ~CTrptDocumentBaseEx() = default;

  virtual int GetRecordCount() const = 0;
  // Hands out the record at the current index and moves on. Nothing sets that index back.
  virtual CTrptRecordEx& getNextRecord() = 0;
  virtual int getCurrentIndex() const = 0;

  int GetFieldDefCount() const { return static_cast<int>(definitions_.size()); }
  const tagFIELDDEF& GetFieldDef(int index) const { return definitions_.at(index); }
  std::optional<int> FindFieldDef(TextView name) const;
  void AddFieldDef(tagFIELDDEF definition);
  bool SetFieldCaption(TextView name, TextView caption);

  const std::vector<tagRECORDTAG>& GetRecordTags() const { return tags_; }
  void SetRecordTags(std::vector<tagRECORDTAG> tags) { tags_ = std::move(tags); }
  // A row that is negative or beyond the record count becomes the record count.
  void AddRecordTag(TextView name, TextView value, int row);
  // The rest concerns the first tag that fits. FindRecordTag gives its row.
  std::optional<int> FindRecordTag(TextView name, TextView value) const;
  std::optional<tagRECORDTAG> GetRecordTagOfRow(int row) const;
  std::optional<tagRECORDTAG> GetRecordTagOfRowName(int row, TextView name) const;
  bool RemoveRecordTagOfRow(int row);
  // Alone in the document, this one heeds letter case.
  bool RemoveRecordTag(TextView name, TextView value);

 protected:
  // Both leave the values of all records dangling.
  void RemoveTagsAndValues();
  void RemoveFieldDefs() { definitions_.clear(); }

  void ReadHeader(karbel::access::CDataReadStream& stream);
  std::uint32_t ReadRecordsHeader(karbel::access::CDataReadStream& stream);
  void ReadRecord(karbel::access::CDataReadStream& stream, CTrptRecordEx& record);
  void WriteHeader(karbel::access::CFileDataWriteStream& stream) const;

 private:
  friend class CTrptRecordEx;

  tagFIELDVAL::Content Parse(FieldType type, TextView text);
  const CString* KeepName(TextView name) { return &*valueNames_.emplace(name).first; }

  std::deque<tagFIELDDEF> definitions_;  // Values point at their names.
  std::vector<tagRECORDTAG> tags_;
  std::set<CString> valueNames_;  // Of values that did not take theirs from a definition.
  karbel::commkit::CStringShareControl texts_;
  CFieldValShareControl values_;
  CString readBuffer_;
};

class CTrptDocumentEx final : public CTrptDocumentBaseEx {
 public:
  int GetRecordCount() const override { return static_cast<int>(records_.size()); }
  CTrptRecordEx& getNextRecord() override;
  int getCurrentIndex() const override { return currentIndex_; }

  // A record stays where it is until it is removed.
  CTrptRecordEx& GetRecordItem(int index) { return *records_.at(index); }
  const CTrptRecordEx& GetRecordItem(int index) const { return *records_.at(index); }
  CTrptRecordEx& AddRecord(bool flag);

  // These four leave the tags as they are. RemoveRows, in merged_cells.h, keeps them in step.
  CTrptRecordEx& InsertRecord(int index, bool flag);
  void RemoveRecord(int index);
  void RemoveLastRecord();
  // `doomed` has an element for each record.
  void RemoveRecords(const std::vector<bool>& doomed);
  // Leaves only the field definitions.
  void RemoveAllRecords();

  // Gives this document; for null it changes nothing and gives null.
  CTrptDocumentEx* CopyFrom(const CTrptDocumentEx* other);

  // These throw karbel::Exception. A file that cannot be opened leaves the document as it was, and
  // a failed save leaves the file as it was.
  void LoadFromFile(TextView path);
  void SaveToFile(TextView path) const;
  void LoadFromStream(karbel::access::CDataReadStream& stream);
  void SaveToStream(karbel::access::CFileDataWriteStream& stream) const;

 private:
  std::vector<std::unique_ptr<CTrptRecordEx>> records_;
  int currentIndex_ = 0;
};

}  // namespace zentrix

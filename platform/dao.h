#pragma once
// The database engine of the program, shaped as the DAO object model it
// replaces and running on SQLite, or on dBase IV tables for the exports.
//
// Each wrapper object holds one engine object; each operation makes one call
// on it, keeps the engine's floating-point environment apart from the
// program's (no trap is ever enabled while an engine runs, and the program's
// traps and flags are back when the call returns), and turns an engine
// failure into EDAOError, whose text is the declaring class, a point, the
// operation and " failed" ("DAORecordset.GetEOF failed", also when the
// operation is called on a subclass: "DAOCollection.GetCount failed" for
// the count of a field collection). The engine's own messages stay in the
// error collection of the engine (DAODBEngine::GetErrors) until the next
// failing call replaces them.
//
// The engine accepts the Jet SQL the program writes: string literals in
// double quotes, TRUE and FALSE, table and column names in any letter case,
// text compared without regard to case, Jet column types in CREATE TABLE
// (TEXT(n), MEMO, YESNO, ...). The translation lives in platform/daosql.h,
// the engines behind the wrappers in platform/daoengine.h.
//
// Databases are SQLite files. A database password, when the database has
// one, must be given in the connect string (";pwd=..."); it keeps the
// database from being opened by accident with the wrong settings and is no
// protection of its contents. The connect string "dBase IV;DATABASE=folder"
// opens a folder of dBase tables instead (platform/dbaseengine.h says what
// that engine takes); all after "DATABASE=" is the path. "Excel
// 5.0;[HDR=no;]DATABASE=file" opens a workbook (platform/excelengine.h):
// only its values are read and written back, never its formats or
// formulas. A file whose header says Jet (Access) is read through a reader
// program and never written: every change is refused before the file is
// touched (platform/accessengine.h). Other table drivers are refused as Jet
// refuses a driver that is not installed.
//
// Ownership: a collection returned by a getter marked "cached" belongs to
// its owner and lives as long as it; every other returned wrapper is new and
// belongs to the caller. A recordset gives the rows its query gave when it
// was opened (a SQLite query's rows after the first are read as the
// recordset moves on, and all of them before anything else runs on a
// database); a recordset on a table or on "SELECT * FROM table ..." is
// updatable (Edit, AddNew, Update write through to the table at once).

#include "platform/daovariant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace platform {

class EDAOError : public std::runtime_error {
public:
    EDAOError(const QString& operation, std::int32_t code);
    std::int32_t code() const { return code_; }

private:
    std::int32_t code_;
};

// Stands for an omitted optional argument (COM's DISP_E_PARAMNOTFOUND).
extern const Variant DAOEmptyParam;

// Recordset types.
inline constexpr int dbOpenTable = 1;
inline constexpr int dbOpenDynaset = 2;
inline constexpr int dbOpenSnapshot = 4;

// Field types.
inline constexpr int dbBoolean = 1;
inline constexpr int dbByte = 2;
inline constexpr int dbInteger = 3;
inline constexpr int dbLong = 4;
inline constexpr int dbCurrency = 5;
inline constexpr int dbSingle = 6;
inline constexpr int dbDouble = 7;
inline constexpr int dbDate = 8;
inline constexpr int dbBinary = 9;
inline constexpr int dbText = 10;
inline constexpr int dbLongBinary = 11;
inline constexpr int dbMemo = 12;

namespace dao_detail {
class Node;
}

class DAOBase {
public:
    struct CopyTag {};
    static constexpr CopyTag Copy{};

    // A counted reference to the engine object, the parent wrapper (not
    // owned, may be null).
    DAOBase(std::shared_ptr<dao_detail::Node> iface, DAOBase* parent);
    // A second wrapper on the object and parent of another.
    DAOBase(CopyTag, const DAOBase& other);
    virtual ~DAOBase();
    DAOBase(const DAOBase&) = delete;
    DAOBase& operator=(const DAOBase&) = delete;

    DAOBase* Parent() const { return parent_; }
    const std::shared_ptr<dao_detail::Node>& Interface() const { return iface_; }

private:
    std::shared_ptr<dao_detail::Node> iface_;
    DAOBase* parent_ = nullptr;
};

class DAOCollection : public DAOBase {
public:
    using DAOBase::DAOBase;
    int GetCount();
};

class DAODynaCollection : public DAOCollection {
public:
    using DAOCollection::DAOCollection;
    void Append(DAOBase& object);
    void Delete(const QString& name);
};

class DAODAO : public DAOBase {
public:
    using DAOBase::DAOBase;
};

class DAOError;
class DAOErrors;
class DAODatabase;
class DAOTableDef;
class DAOTableDefs;
class DAORecordset;
class DAOField;
class DAOFields;

class DAOError : public DAOBase {
public:
    using DAOBase::DAOBase;
    QString GetDescription();
};

class DAOErrors : public DAOCollection {
public:
    using DAOCollection::DAOCollection;
    std::unique_ptr<DAOError> GetItem(const Variant& index);
};

class DAODBEngine : public DAODAO {
public:
    using DAODAO::DAODAO;
    ~DAODBEngine() override;
    DAOErrors& GetErrors(); // cached
    std::unique_ptr<DAODatabase> OpenDatabase(const QString& name, const Variant& options, const Variant& readOnly,
                                              const Variant& connect);
    std::unique_ptr<DAODatabase> CreateDatabase(const QString& name, const QString& locale, const Variant& option);

private:
    std::unique_ptr<DAOErrors> errors_;
};

// An engine created in this process.
class DAOLocalEngine : public DAODBEngine {
public:
    using DAODBEngine::DAODBEngine;
};

// A new engine object with an error collection of its own. When SQLite is
// missing or too old: EDAOError "DAO.CreateEngineFactory failed", code 0.
std::unique_ptr<DAOLocalEngine> CreateDefaultEngine();

// How many statements the engines of this process have prepared. A
// database keeps the statements of the query texts it ran last and runs
// them again without preparing, so a query text sent twice counts once.
std::uint64_t DAOPreparedStatementCount();

class DAOField : public DAODAO {
public:
    using DAODAO::DAODAO;
    QString GetName();
    std::int32_t GetSize();
    // The DAO type constant (dbText, dbLong, ...). Used where a table is
    // copied into another store.
    int GetType();
    void SetValue(const Variant& value);
};

class DAOFields : public DAODynaCollection {
public:
    using DAODynaCollection::DAODynaCollection;
    std::unique_ptr<DAOField> GetItem(const Variant& index);
};

class DAOTableDef : public DAODAO {
public:
    using DAODAO::DAODAO;
    ~DAOTableDef() override;
    QString GetName();
    DAOFields& GetFields(); // cached
    std::unique_ptr<DAOField> CreateField(const Variant& name, const Variant& type, const Variant& size);

private:
    std::unique_ptr<DAOFields> fields_;
};

class DAOTableDefs : public DAODynaCollection {
public:
    using DAODynaCollection::DAODynaCollection;
    std::unique_ptr<DAOTableDef> GetItem(const Variant& index);
};

class DAODatabase : public DAODAO {
public:
    using DAODAO::DAODAO;
    ~DAODatabase() override;
    DAOTableDefs& GetTableDefs(); // cached
    void Close();
    void Execute(const QString& query, const Variant& options);
    std::unique_ptr<DAORecordset> OpenRecordset(const QString& name, const Variant& type, const Variant& options);
    std::unique_ptr<DAOTableDef> CreateTableDef(const Variant& name, const Variant& attributes,
                                                const Variant& sourceTableName, const Variant& connect);

private:
    std::unique_ptr<DAOTableDefs> tableDefs_;
};

class DAORecordset : public DAODAO {
public:
    using DAODAO::DAODAO;
    ~DAORecordset() override;
    bool GetEOF();
    bool GetNoMatch();
    std::int32_t GetRecordCount();
    DAOFields& GetFields(); // cached
    // Item: a field position (counted from 0) or a field name.
    Variant GetCollect(const Variant& item);
    void SetCollect(const Variant& item, const Variant& value);
    void AddNew();
    void Close();
    void Edit();
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void Update();
    void FindFirst(const QString& criteria);

private:
    std::unique_ptr<DAOFields> fields_;
};

} // namespace platform

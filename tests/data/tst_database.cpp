// The data layer as every window relies on it: updatable sets, auto-numbers, fields by
// name, conversion of typed text, transactions, opening files.

#include "core/AppError.h"
#include "data/Database.h"
#include "data/JetDialect.h"
#include "data/Schema.h"
#include "data/SqlText.h"
#include "orders/OrderSearch.h"
#include "tests/support/Fixtures.h"

#include "core/Values.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <sqlite3.h>

class tst_Database : public QObject {
    Q_OBJECT

private:
    static int errorNumberOf(const std::function<void()> &f) {
        try {
            f();
        } catch (const AppError &e) {
            return e.number();
        }
        return 0;
    }

private slots:
    void updatableShapes_data();
    void updatableShapes();
    void newIdReadableAtOnceAndKept();
    void rowsAddedBeforeTheFirstRead_data();
    void rowsAddedBeforeTheFirstRead();
    void cancelledNewRowKeepsItsNumber();
    void twoConnectionsAppendingGetDistinctIds();
    void fieldsByNameAndOrigin();
    void nullsReadAsNull();
    void conversionOfTypedText_data();
    void conversionOfTypedText();
    void conversionErrorNamesColumnAndValue();
    void midnightIsWithinItsDay();
    void emptySetFlags();
    void editChangesOnlyCurrentRow();
    void executeStatements();
    void transactionRollsBackUnlessCommitted();
    void nestedTransactionJoinsOuter();
    void quotedNamesAreStoredAndFound();
    void openRefusesMissingOrForeignFiles();
    void customerNamedJoinIsSaved_data();
    void customerNamedJoinIsSaved();
    void foreignFilesAreRefusedUntouched_data();
    void foreignFilesAreRefusedUntouched();
    void numbersTooLargeForTheColumn_data();
    void numbersTooLargeForTheColumn();
    void oneStatementAtATime_data();
    void oneStatementAtATime();
    void numberReservedInRolledBackSaveIsNotReused();
    void numberReservedUnderAnotherSpellingIsNotReused();
    void storedDateFormsReadAlike_data();
    void storedDateFormsReadAlike();
    void keptStatementSeesRowsWrittenSince();
    void keptStatementFollowsARemadeTable();
    void storedTextsReadBack_data();
    void storedTextsReadBack();
    void numbersWithinOneTransaction_data();
    void numbersWithinOneTransaction();
    void missingIndexesAddedOnOpen();
    void forwardOnlyReadsAsDynaset_data();
    void forwardOnlyReadsAsDynaset();
    void forwardOnlyGoesOneWay();
    void textsThatStopComingBack();
    void orderListsReadInOrder_data();
    void orderListsReadInOrder();
    void everyLetterWithoutCase_data();
    void everyLetterWithoutCase();
    void boundTextMatchesAsLiteral_data();
    void boundTextMatchesAsLiteral();
    void likeKeptAfterARollback();
    void oldFileIsOrderedAnewOnce();
    void plantAddresses_data();
    void plantAddresses();
    void unreachableServerIsNamed();
    void lockHeldElsewhereIsToldPlainly();
};

void tst_Database::updatableShapes_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("updatable");
    QTest::newRow("whole table") << "SELECT * FROM Orders" << true;
    QTest::newRow("where") << "SELECT * FROM Customer WHERE Customer = 'Vedu'" << true;
    QTest::newRow("top 1") << "SELECT TOP 1 * FROM Orders WHERE ID = 1" << true;
    QTest::newRow("order by") << "select * from Style order by Name" << true;
    QTest::newRow("join") << "SELECT * FROM Orders LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID" << false;
    QTest::newRow("comma join") << "SELECT * FROM Orders,Data" << false;
    QTest::newRow("columns") << "SELECT ID, Customer FROM Orders" << false;
    QTest::newRow("group") << "SELECT Customer, SUM(Total) AS T FROM Orders GROUP BY Customer" << false;
    // The shape is read from the statement's words, never from inside a quoted name.
    QTest::newRow("join in a name") << "SELECT * FROM Customer WHERE Customer = 'Join Foam'" << true;
    QTest::newRow("join at the end of a name") << "SELECT * FROM Customer WHERE Customer = 'Acme Join'" << true;
    QTest::newRow("bracketed table") << "SELECT * FROM [Orders] WHERE OrderNumber = 'left join'" << true;
    QTest::newRow("join in a subquery") << "SELECT * FROM Orders WHERE ID IN (SELECT Orders.ID FROM Orders "
                                           "LEFT JOIN OrderItems ON Orders.ID = OrderItems.OrderID)" << true;
    QTest::newRow("alias") << "SELECT * FROM Orders o WHERE o.ID = 1" << false;
    QTest::newRow("join after a bracketed table") << "SELECT * FROM [Orders] INNER JOIN Data ON 1 = 1" << false;
}

void tst_Database::updatableShapes() {
    QFETCH(QString, sql);
    QFETCH(bool, updatable);
    TestDatabase db;
    auto rs = AppDatabase().openRecordset(sql);
    QCOMPARE(rs->updatable(), updatable);
    if (!updatable) QCOMPARE(errorNumberOf([&] { rs->addNew(); }), ErrorNumber::NotUpdatable);
}

void tst_Database::newIdReadableAtOnceAndKept() {
    TestDatabase db;
    auto rs = AppDatabase().openRecordset("SELECT * FROM Orders");
    rs->addNew();
    const qlonglong first = rs->field("ID").toLongLong();
    QVERIFY(first > 0);
    rs->setField("OrderNumber", "PO-1");
    rs->update();
    rs->addNew();
    const qlonglong second = rs->field("id").toLongLong();
    rs->setField("OrderNumber", "PO-2");
    rs->update();
    QVERIFY(second > first);
    QCOMPARE(db.scalar(QString("SELECT OrderNumber FROM Orders WHERE ID = %1").arg(first)).toString(), QString("PO-1"));
    QCOMPARE(db.scalar(QString("SELECT OrderNumber FROM Orders WHERE ID = %1").arg(second)).toString(), QString("PO-2"));
}

// A set opened to add rows reads the table's rows only when it is first asked for one; the
// rows it added before then follow the rows it read, once each, as if it had read them
// when it opened.
void tst_Database::rowsAddedBeforeTheFirstRead_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("expected");
    const QStringList both = {"A", "B"};
    QTest::newRow("whole table") << "SELECT * FROM Orders" << both << QStringList{"A", "B", "N1", "N2"};
    QTest::newRow("empty table") << "SELECT * FROM Orders" << QStringList() << QStringList{"N1", "N2"};
    // The added rows do not meet the criteria, and are still in the set after its rows.
    QTest::newRow("criteria") << "SELECT * FROM Orders WHERE OrderNumber = 'B'" << both << QStringList{"B", "N1", "N2"};
    QTest::newRow("ordered") << "SELECT * FROM Orders ORDER BY OrderNumber DESC" << both << QStringList{"B", "A", "N1", "N2"};
}

void tst_Database::rowsAddedBeforeTheFirstRead() {
    QFETCH(QString, sql);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    TestDatabase db;
    for (const QString &number : stored) db.exec(QStringLiteral("INSERT INTO Orders (OrderNumber) VALUES ('%1')").arg(number));
    auto rs = AppDatabase().openRecordset(sql);
    for (const char *number : {"N1", "N2"}) {
        rs->addNew();
        rs->setField("OrderNumber", number);
        rs->update();
    }
    QCOMPARE(rs->recordCount(), expected.size());
    QStringList read;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) read << rs->text("OrderNumber");
    QCOMPARE(read, expected);
    rs->moveFirst();
    rs->edit();  // the first row read, by its own key
    rs->setField("Status", "Void");
    rs->update();
    QCOMPARE(db.count("Orders", "Status = 'Void'"), 1);
    QCOMPARE(db.scalar("SELECT OrderNumber FROM Orders WHERE Status = 'Void'").toString(), expected.first());
}

void tst_Database::cancelledNewRowKeepsItsNumber() {
    TestDatabase db;
    qlonglong abandoned = 0;
    {
        auto rs = AppDatabase().openRecordset("SELECT * FROM Invoice");
        rs->addNew();
        abandoned = rs->field("ID").toLongLong();
    }
    auto rs = AppDatabase().openRecordset("SELECT * FROM Invoice");
    rs->addNew();
    const qlonglong next = rs->field("ID").toLongLong();
    rs->update();
    QVERIFY(next > abandoned);
    QCOMPARE(db.count("Invoice"), 1);
}

void tst_Database::twoConnectionsAppendingGetDistinctIds() {
    // A second copy of the application appending at the same moment.
    TestDatabase db;
    auto other = Database::open(db.path());
    auto mine = AppDatabase().openRecordset("SELECT * FROM Shipments");
    auto theirs = other->openRecordset("SELECT * FROM Shipments");
    mine->addNew();
    theirs->addNew();
    const qlonglong myId = mine->field("ID").toLongLong();
    const qlonglong theirId = theirs->field("ID").toLongLong();
    QVERIFY(myId != theirId);
    theirs->setField("OrderID", 2);
    theirs->update();
    mine->setField("OrderID", 1);
    mine->update();
    QCOMPARE(db.scalar(QString("SELECT OrderID FROM Shipments WHERE ID = %1").arg(myId)).toInt(), 1);
    QCOMPARE(db.scalar(QString("SELECT OrderID FROM Shipments WHERE ID = %1").arg(theirId)).toInt(), 2);
}

void tst_Database::fieldsByNameAndOrigin() {
    TestDatabase db;
    db.exec("INSERT INTO Style (Customer, Name, Type, Cost, Price, Status) VALUES ('Vedu', 'Chair', 'Arm', 1, 2, 'Active')");
    db.exec("INSERT INTO StyleComponent (StyleID, ComponentID, Qty) VALUES (1, 'C1', 4)");
    db.exec("INSERT INTO StyleComponent (StyleID, ComponentID, Qty) VALUES (1, 'C2', 2)");
    auto rs = AppDatabase().openRecordset(
        "SELECT Style.ID, StyleComponent.ID, Name, Qty AS Pieces FROM Style LEFT JOIN StyleComponent ON Style.ID = "
        "StyleComponent.StyleID WHERE StyleComponent.ComponentID = 'C2'");
    QVERIFY(!rs->eof());
    QCOMPARE(rs->field("Style.ID").toInt(), 1);
    QCOMPARE(rs->field("StyleComponent.ID").toInt(), 2);
    QCOMPARE(rs->field("styleCOMPONENT.id").toInt(), 2);
    QCOMPARE(rs->field("NAME").toString(), QString("Chair"));
    QCOMPARE(rs->field("pieces").toDouble(), 2.0);
    QCOMPARE(errorNumberOf([&] { rs->field("Nope"); }), ErrorNumber::ItemNotFound);
}

void tst_Database::nullsReadAsNull() {
    TestDatabase db;
    db.exec("INSERT INTO Customer (Customer) VALUES ('Vedu')");
    auto rs = AppDatabase().openRecordset("SELECT * FROM Customer WHERE Customer = 'vedu'");
    QVERIFY(!rs->eof());
    QVERIFY(rs->field("Address1").isNull());
    QVERIFY(rs->field("DateAdded").isNull());
    QCOMPARE(rs->text("Address1"), QString());
    QCOMPARE(rs->text("Customer"), QString("Vedu"));
}

void tst_Database::conversionOfTypedText_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("money with sign and separators") << "Total" << QVariant("$1,234.50") << QVariant(1234.5);
    QTest::newRow("money in parentheses") << "Total" << QVariant("(5)") << QVariant(-5.0);
    QTest::newRow("money rounded to 4 decimals") << "Total" << QVariant(1.234567) << QVariant(1.2346);
    QTest::newRow("blanks around a number") << "Total" << QVariant(" 12 ") << QVariant(12.0);
    QTest::newRow("date text m/d/yyyy") << "OrderDate" << QVariant("12/9/2026") << QVariant(QDate(2026, 12, 9));
    QTest::newRow("date value") << "DueDate" << QVariant(QDate(2027, 1, 31)) << QVariant(QDate(2027, 1, 31));
    QTest::newRow("text kept exactly") << "OrderNumber" << QVariant("  PO 7 ") << QVariant("  PO 7 ");
    QTest::newRow("number into text") << "OrderNumber" << QVariant(42) << QVariant("42");
}

void tst_Database::conversionOfTypedText() {
    QFETCH(QString, column);
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);
    TestDatabase db;
    auto rs = AppDatabase().openRecordset("SELECT * FROM Orders");
    rs->addNew();
    const qlonglong id = rs->field("ID").toLongLong();
    rs->setField(column, written);
    rs->update();
    auto back = AppDatabase().openRecordset(QString("SELECT * FROM Orders WHERE ID = %1").arg(id));
    QCOMPARE(back->field(column), read);
}

void tst_Database::conversionErrorNamesColumnAndValue() {
    TestDatabase db;
    auto rs = AppDatabase().openRecordset("SELECT * FROM Component");
    rs->addNew();
    rs->setField("ID", "C1");
    rs->setField("Test", "True");
    rs->setField("Arm", false);
    try {
        rs->setField("Thickness", "thick");
        QFAIL("text that is no number was accepted");
    } catch (const AppError &e) {
        QCOMPARE(e.number(), ErrorNumber::ConversionError);
        QVERIFY(e.description().startsWith("Data type conversion error"));
        QVERIFY(e.description().contains("Thickness"));
        QVERIFY(e.description().contains("thick"));
    }
    QCOMPARE(errorNumberOf([&] { rs->setField("Width", ""); }), ErrorNumber::ConversionError);
    QCOMPARE(errorNumberOf([&] { rs->setField("Tie", "maybe"); }), ErrorNumber::ConversionError);
    rs->update();
    QCOMPARE(db.scalar("SELECT Test FROM Component WHERE Test = True AND Arm = False").toInt(), 1);
}

void tst_Database::midnightIsWithinItsDay() {
    TestDatabase db;
    auto rs = AppDatabase().openRecordset("SELECT * FROM Customer");
    for (const auto &[name, when] : {std::pair{"Midnight", QDateTime(QDate(2026, 12, 9), QTime(0, 0))},
                                     std::pair{"Morning", QDateTime(QDate(2026, 12, 9), QTime(8, 30))},
                                     std::pair{"Next day", QDateTime(QDate(2026, 12, 10), QTime(0, 0))}}) {
        rs->addNew();
        rs->setField("Customer", name);
        rs->setField("DateAdded", when);
        rs->update();
    }
    QCOMPARE(db.count("Customer", "DateAdded <= #12/9/2026#"), 1);
    QCOMPARE(db.count("Customer", "DateAdded >= #12/9/2026# AND DateAdded < #12/10/2026#"), 2);
    auto back = AppDatabase().openRecordset("SELECT * FROM Customer WHERE Customer = 'Morning'");
    QCOMPARE(back->field("DateAdded").toDateTime(), QDateTime(QDate(2026, 12, 9), QTime(8, 30)));
}

void tst_Database::emptySetFlags() {
    TestDatabase db;
    auto rs = AppDatabase().openRecordset("SELECT * FROM Orders");
    QVERIFY(rs->eof());
    QVERIFY(rs->bof());
    QCOMPARE(errorNumberOf([&] { rs->moveNext(); }), ErrorNumber::NoCurrentRecord);
    QCOMPARE(errorNumberOf([&] { rs->field("ID"); }), ErrorNumber::NoCurrentRecord);
    db.exec("INSERT INTO Orders (OrderNumber) VALUES ('A')");
    db.exec("INSERT INTO Orders (OrderNumber) VALUES ('B')");
    auto two = AppDatabase().openRecordset("SELECT * FROM Orders ORDER BY OrderNumber");
    QVERIFY(!two->eof());
    QVERIFY(!two->bof());
    QStringList seen;
    for (; !two->eof(); two->moveNext()) seen << two->text("OrderNumber");
    QCOMPARE(seen, QStringList({"A", "B"}));
}

void tst_Database::editChangesOnlyCurrentRow() {
    TestDatabase db;
    db.exec("INSERT INTO Orders (OrderNumber, Status) VALUES ('A', 'Open')");
    db.exec("INSERT INTO Orders (OrderNumber, Status) VALUES ('B', 'Open')");
    auto rs = AppDatabase().openRecordset("SELECT TOP 1 * FROM Orders WHERE OrderNumber = 'b'");
    rs->edit();
    rs->setField("Status", "Void");
    QCOMPARE(rs->text("Status"), QString("Void"));  // the row being edited reads back its new value
    rs->update();
    QCOMPARE(db.scalar("SELECT Status FROM Orders WHERE OrderNumber = 'A'").toString(), QString("Open"));
    QCOMPARE(db.scalar("SELECT Status FROM Orders WHERE OrderNumber = 'B'").toString(), QString("Void"));
    QCOMPARE(errorNumberOf([&] { rs->update(); }), ErrorNumber::UpdateWithoutEdit);
}

void tst_Database::executeStatements() {
    TestDatabase db;
    db.exec("INSERT INTO Orders (OrderNumber, Total) VALUES ('A', 10)");
    db.exec("INSERT INTO Orders (OrderNumber, Total) VALUES ('B', 20)");
    AppDatabase().execute("SELECT OrderNumber, Total INTO tmpTotals FROM Orders WHERE Total > 15");
    QCOMPARE(db.count("tmpTotals"), 1);
    // A table made this way compares text without regard to case, as every other does.
    QCOMPARE(db.count("tmpTotals", "OrderNumber = 'b'"), 1);
    QCOMPARE(db.scalar("SELECT Total FROM tmpTotals").toDouble(), 20.0);
    QVERIFY(errorNumberOf([] { AppDatabase().execute("SELECT OrderNumber INTO tmpTotals FROM Orders"); }) != 0);
    AppDatabase().execute("DROP TABLE tmpTotals");
    QVERIFY(errorNumberOf([] { AppDatabase().execute("DROP TABLE tmpTotals"); }) != 0);
    AppDatabase().execute("DELETE * FROM Orders WHERE OrderNumber = 'A'");
    QCOMPARE(db.count("Orders"), 1);
    AppDatabase().execute("UPDATE Orders SET Status = 'Closed' WHERE ID = 2");
    QCOMPARE(db.scalar("SELECT Status FROM Orders").toString(), QString("Closed"));
}

void tst_Database::transactionRollsBackUnlessCommitted() {
    TestDatabase db;
    try {
        Transaction tx(AppDatabase());
        AppDatabase().execute("INSERT INTO Orders (OrderNumber) VALUES ('lost')");
        throw AppError(ErrorNumber::ReservedError, "interrupted");
    } catch (const AppError &) {
    }
    QCOMPARE(db.count("Orders"), 0);
    {
        Transaction tx(AppDatabase());
        auto rs = AppDatabase().openRecordset("SELECT * FROM Orders");
        rs->addNew();
        rs->setField("OrderNumber", "kept");
        rs->update();
        tx.commit();
    }
    QCOMPARE(db.count("Orders", "OrderNumber = 'kept'"), 1);
}

void tst_Database::nestedTransactionJoinsOuter() {
    TestDatabase db;
    {
        Transaction outer(AppDatabase());
        {
            Transaction inner(AppDatabase());
            AppDatabase().execute("INSERT INTO Orders (OrderNumber) VALUES ('inner')");
            inner.commit();
        }
        // The outer transaction never commits: the inner write goes with it.
    }
    QCOMPARE(db.count("Orders"), 0);
}

void tst_Database::quotedNamesAreStoredAndFound() {
    TestDatabase db;
    const QString name = "O'Brien Furniture";
    auto rs = AppDatabase().openRecordset("SELECT * FROM Customer WHERE Customer = '" + SqlText::Escaped(name) + "'");
    QVERIFY(rs->eof());
    rs->addNew();
    rs->setField("Customer", name);
    rs->update();
    auto found = AppDatabase().openRecordset("SELECT * FROM Customer WHERE Customer = " + SqlText::Quoted("o'brien furniture"));
    QVERIFY(!found->eof());
    QCOMPARE(found->text("Customer"), name);
}

void tst_Database::openRefusesMissingOrForeignFiles() {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.db");
    QCOMPARE(errorNumberOf([&] { Database::open(missing); }), ErrorNumber::CouldNotFindFile);
    QVERIFY(!QFile::exists(missing));

    const QString foreign = dir.filePath("notes.db");
    QByteArray content("These are the plant's notes, not a database.\n");
    content = content.repeated(200);
    {
        QFile f(foreign);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QCOMPARE(errorNumberOf([&] { Database::open(foreign); }), ErrorNumber::UnrecognizedFormat);
    QFile f(foreign);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
}

void tst_Database::customerNamedJoinIsSaved_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("first word") << "Join Foam";
    QTest::newRow("last word") << "Acme Join";
    QTest::newRow("lower case") << "left join upholstery";
}

// The customer window looks the name up, appends when there is no row, edits otherwise.
void tst_Database::customerNamedJoinIsSaved() {
    QFETCH(QString, name);
    TestDatabase db;
    const QString lookup = "SELECT * FROM Customer WHERE Customer = " + SqlText::Quoted(name);
    for (const char *city : {"Hickory", "Lenoir"}) {
        auto rs = AppDatabase().openRecordset(lookup);
        if (rs->eof()) rs->addNew();
        else rs->edit();
        rs->setField("Customer", name);
        rs->setField("City", city);
        rs->update();
        rs->close();
    }
    QCOMPARE(db.count("Customer"), 1);
    QCOMPARE(db.scalar(lookup).toString(), name);
    QCOMPARE(db.scalar("SELECT City FROM Customer").toString(), QString("Lenoir"));
}

namespace {

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// A database file of another program: a table of its own and a row, in the rollback
// journal or in the WAL journal.
void writeForeignDatabase(const QString &path, bool wal = false) {
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    if (wal) QCOMPARE(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "CREATE TABLE Recipes (Name TEXT); INSERT INTO Recipes VALUES ('Soup')", nullptr, nullptr,
                          nullptr),
             SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

void tst_Database::foreignFilesAreRefusedUntouched_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("zero bytes") << "empty";
    QTest::newRow("another program's database") << "foreign";
    QTest::newRow("another program's database in WAL") << "foreign wal";
    QTest::newRow("a plant file missing tables") << "partial";
}

// Nothing is written to a file that is not a plant database: it is refused with the
// format error and stays byte for byte as it was, with no journal files beside it.
void tst_Database::foreignFilesAreRefusedUntouched() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("plant.db");
    if (kind == "empty") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind.startsWith("foreign")) {
        writeForeignDatabase(path, kind.endsWith("wal"));
    } else {
        writeForeignDatabase(path);
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE Customer (Customer TEXT); CREATE TABLE Orders (ID INTEGER)", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    }
    const QByteArray before = fileBytes(path);
    try {
        Database::open(path);
        QFAIL("a file that is no plant database was opened");
    } catch (const AppError &e) {
        QCOMPARE(e.number(), ErrorNumber::UnrecognizedFormat);
        QVERIFY2(e.description().startsWith("Unrecognized database format"), qPrintable(e.description()));
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
    }
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"plant.db"});
}

void tst_Database::numbersTooLargeForTheColumn_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1e400 as text") << "Qty" << QVariant("1e400") << false;
    QTest::newRow("400 digits") << "Qty" << QVariant(QString(400, '9')) << false;
    QTest::newRow("negative 1e400") << "Qty" << QVariant("-1e400") << false;
    QTest::newRow("infinite double") << "Qty" << QVariant(std::numeric_limits<double>::infinity()) << false;
    QTest::newRow("1e308 is a number") << "Qty" << QVariant("1e308") << true;
    QTest::newRow("1e308 as money") << "PriceEach" << QVariant("1e308") << false;
    QTest::newRow("1e308 double as money") << "PriceExt" << QVariant(1e308) << false;
    QTest::newRow("money past the currency range") << "PriceEach" << QVariant("$922,337,203,685,478") << false;
    QTest::newRow("money below the currency range") << "PriceEach" << QVariant("(922,337,203,685,478)") << false;
    QTest::newRow("money at the currency range") << "PriceEach" << QVariant("922,337,203,685,477") << true;
    QTest::newRow("whole number past the long range") << "ItemNumber" << QVariant("2147483648") << false;
    QTest::newRow("whole number at the long range") << "ItemNumber" << QVariant("2147483647") << true;
}

// A number the column cannot hold is refused as text that does not convert, naming the
// column and the value, and nothing is stored.
void tst_Database::numbersTooLargeForTheColumn() {
    QFETCH(QString, column);
    QFETCH(QVariant, written);
    QFETCH(bool, accepted);
    TestDatabase db;
    auto rs = AppDatabase().openRecordset("SELECT * FROM OrderItems");
    rs->addNew();
    rs->setField("OrderID", 1);
    try {
        rs->setField(column, written);
        QVERIFY2(accepted, "a number too large for its column was accepted");
    } catch (const AppError &e) {
        QVERIFY2(!accepted, qPrintable(e.report()));
        QCOMPARE(e.number(), ErrorNumber::ConversionError);
        QVERIFY(e.description().startsWith("Data type conversion error"));
        QVERIFY(e.description().contains(column));
    }
    rs->update();
    const QVariant stored = db.scalar("SELECT " + column + " FROM OrderItems");
    if (accepted) QCOMPARE(stored.toDouble(), Values::NumericValue(written.toString()));
    else QVERIFY(stored.isNull());
    QVERIFY(!db.scalar("SELECT COUNT(*) FROM OrderItems WHERE " + column + " > 1e308").toBool());
}

void tst_Database::oneStatementAtATime_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("second statement") << "UPDATE Orders SET Status = 'Void'; DELETE FROM Orders" << false;
    QTest::newRow("second statement without blank") << "UPDATE Orders SET Status = 'Void';DROP TABLE Orders" << false;
    QTest::newRow("trailing semicolon") << "UPDATE Orders SET Status = 'Void';" << true;
    QTest::newRow("semicolons and blanks") << "UPDATE Orders SET Status = 'Void' ; ;\n " << true;
    QTest::newRow("trailing comment") << "UPDATE Orders SET Status = 'Void'; -- all of them" << true;
    QTest::newRow("block comment") << "UPDATE Orders SET Status = 'Void' /* all */ ;" << true;
    QTest::newRow("semicolon in a name") << "UPDATE Orders SET Status = 'Void; DELETE FROM Orders'" << true;
}

// The data layer runs exactly one statement per call: a second one after a ';' is
// refused before anything runs, whoever passes it.
void tst_Database::oneStatementAtATime() {
    QFETCH(QString, sql);
    QFETCH(bool, accepted);
    TestDatabase db;
    db.exec("INSERT INTO Orders (OrderNumber, Status) VALUES ('A', 'Open')");
    const int executed = errorNumberOf([&] { AppDatabase().execute(sql); });
    const QString select = "SELECT * FROM Orders WHERE Status <> 'x'" + sql.mid(sql.indexOf(';'));
    const int opened = errorNumberOf([&] { AppDatabase().openRecordset(select); });
    if (accepted) {
        QCOMPARE(executed, 0);
        QCOMPARE(db.count("Orders"), 1);
        QCOMPARE(db.scalar("SELECT Status FROM Orders").toString(), sql.contains("'Void;") ? QString("Void; DELETE FROM Orders") : QString("Void"));
    } else {
        QCOMPARE(executed, 3142);
        QCOMPARE(opened, 3142);
        QCOMPARE(db.count("Orders"), 1);
        QCOMPARE(db.scalar("SELECT Status FROM Orders").toString(), QString("Open"));
    }
}

// An auto-number once handed out is never handed out again, also when the save that took
// it was rolled back: the order window may already show it.
void tst_Database::numberReservedInRolledBackSaveIsNotReused() {
    TestDatabase db;
    auto other = Database::open(db.path());
    qlonglong lost = 0;
    try {
        Transaction tx(AppDatabase());
        auto rs = AppDatabase().openRecordset("SELECT * FROM Orders");
        rs->addNew();
        lost = rs->field("ID").toLongLong();
        rs->setField("OrderNumber", "lost");
        rs->update();
        throw AppError(ErrorNumber::ReservedError, "printer jammed");
    } catch (const AppError &) {
    }
    QVERIFY(lost > 0);
    QCOMPARE(db.count("Orders"), 0);
    for (Database *connection : {&AppDatabase(), other.get()}) {
        auto rs = connection->openRecordset("SELECT * FROM Orders");
        rs->addNew();
        QVERIFY2(rs->field("ID").toLongLong() > lost, "a number of a rolled-back save was handed out again");
        rs->update();
    }
}

// Table names are matched without regard to case: a number taken through "orders" is not
// handed out again through "Orders".
void tst_Database::numberReservedUnderAnotherSpellingIsNotReused() {
    TestDatabase db;
    qlonglong abandoned = 0;
    {
        auto rs = AppDatabase().openRecordset("select * from orders");
        rs->addNew();
        abandoned = rs->field("ID").toLongLong();
    }
    auto rs = AppDatabase().openRecordset("SELECT * FROM Orders");
    rs->addNew();
    QVERIFY2(rs->field("ID").toLongLong() > abandoned, "a number taken through another spelling came back");
}

// A date reads as the same value however the file stores it: the plant's own ISO form and
// the forms older files and hand edits hold.
void tst_Database::storedDateFormsReadAlike_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime morning(QDate(2024, 3, 5), QTime(13, 4, 5));
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("iso date") << "2024-03-05" << midnight;
    QTest::newRow("iso date and time") << "2024-03-05 13:04:05" << morning;
    QTest::newRow("iso with T") << "2024-03-05T13:04:05" << morning;
    QTest::newRow("month/day/year") << "3/5/2024" << midnight;
    QTest::newRow("month/day/year with time") << "3/5/2024 13:04:05" << morning;
    QTest::newRow("twelve-hour time") << "3/5/2024 1:04:05 PM" << morning;
    QTest::newRow("leap day") << "2024-02-29" << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
}

void tst_Database::storedDateFormsReadAlike() {
    QFETCH(QString, stored);
    QFETCH(QDateTime, expected);
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO Customer (Customer, DateAdded) VALUES ('Vedu', '%1')").arg(stored));
    db.exec(QStringLiteral("INSERT INTO Orders (OrderNumber, OrderDate) VALUES ('A', '%1')").arg(stored));
    auto customer = AppDatabase().openRecordset("SELECT * FROM Customer");
    QCOMPARE(customer->field("DateAdded").toDateTime(), expected);
    auto order = AppDatabase().openRecordset("SELECT * FROM Orders");
    QCOMPARE(order->field("OrderDate").typeId(), QMetaType::QDate);
    QCOMPARE(order->field("OrderDate").toDate(), expected.date());
}

// A statement kept for its text sees the rows written after its last use, through the
// set's own appends and through plain SQL.
void tst_Database::keptStatementSeesRowsWrittenSince() {
    TestDatabase db;
    const QString sql = QStringLiteral("SELECT * FROM Orders WHERE Status = 'Open'");
    QCOMPARE(AppDatabase().openRecordset(sql)->recordCount(), 0);
    {
        auto rs = AppDatabase().openRecordset(sql);
        rs->addNew();
        rs->setField("OrderNumber", "A");
        rs->setField("Status", "Open");
        rs->update();
    }
    QCOMPARE(AppDatabase().openRecordset(sql)->recordCount(), 1);
    db.exec("INSERT INTO Orders (OrderNumber, Status) VALUES ('B', 'Open')");
    auto again = AppDatabase().openRecordset(sql + QStringLiteral(" ORDER BY OrderNumber"));
    QCOMPARE(again->recordCount(), 2);
    auto same = AppDatabase().openRecordset(sql);
    QCOMPARE(same->recordCount(), 2);
    same->edit();
    same->setField("Status", "Closed");
    same->update();
    QCOMPARE(AppDatabase().openRecordset(sql)->recordCount(), 1);
}

// A table of the production summary made again with other columns is read with its new
// columns by the same statement text.
void tst_Database::keptStatementFollowsARemadeTable() {
    TestDatabase db;
    db.exec("INSERT INTO Orders (OrderNumber, Total) VALUES ('A', 10)");
    AppDatabase().execute("SELECT OrderNumber INTO tmpKept FROM Orders");
    QCOMPARE(AppDatabase().openRecordset("SELECT * FROM tmpKept")->fieldCount(), 1);
    AppDatabase().execute("DROP TABLE tmpKept");
    AppDatabase().execute("SELECT Total, OrderNumber INTO tmpKept FROM Orders");
    auto rs = AppDatabase().openRecordset("SELECT * FROM tmpKept");
    QCOMPARE(rs->fieldCount(), 2);
    QCOMPARE(rs->field("Total").toDouble(), 10.0);
    QCOMPARE(rs->text("OrderNumber"), QString("A"));
}

// Texts come back from the set's store as stored: empty is not null, long texts, other
// scripts, a text repeated down the rows, and a row edited in place.
void tst_Database::storedTextsReadBack_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString("");
    QTest::newRow("long") << QString(40000, QLatin1Char('x'));
    QTest::newRow("other scripts") << QString::fromUtf8("Sch\u00e4umerei \u00e9tag\u00e8re \u6ce1\u6cab");
    QTest::newRow("plain") << QStringLiteral("Vedu");
}

void tst_Database::storedTextsReadBack() {
    QFETCH(QString, text);
    TestDatabase db;
    auto rs = AppDatabase().openRecordset("SELECT * FROM Orders");
    for (int i = 0; i < 6; ++i) {
        rs->addNew();
        rs->setField("OrderNumber", QStringLiteral("N%1").arg(i));
        rs->setField("Customer", text);
        rs->update();
    }
    auto read = AppDatabase().openRecordset("SELECT * FROM Orders ORDER BY ID");
    read->moveNext();
    read->edit();
    read->setField("Customer", QStringLiteral("Edited"));
    read->update();
    QStringList seen;
    for (read->moveFirst(); !read->eof(); read->moveNext()) {
        QVERIFY(!read->field("Customer").toString().isNull());
        seen << read->text("Customer");
    }
    QCOMPARE(seen, QStringList({text, "Edited", text, text, text, text}));
    QCOMPARE(db.count("Orders", QStringLiteral("Customer = 'Edited'")), 1);
}

// Inside one save, the next auto-number follows the last one handed out only while nothing
// else was written; a row stored by plain SQL with a higher number is stepped over, and
// a number handed out for a row never stored is not handed out again after the commit.
void tst_Database::numbersWithinOneTransaction_data() {
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("storeSecond");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("appends in a row") << QString() << true << 3LL;
    QTest::newRow("plain insert above") << "INSERT INTO Orders (ID, OrderNumber) VALUES (50, 'P')" << true << 52LL;
    QTest::newRow("plain delete") << "DELETE FROM Orders WHERE ID = 1" << true << 3LL;
    QTest::newRow("second never stored") << QString() << false << 3LL;
}

void tst_Database::numbersWithinOneTransaction() {
    QFETCH(QString, between);
    QFETCH(bool, storeSecond);
    QFETCH(qint64, expected);
    TestDatabase db;
    Database &data = AppDatabase();
    {
        Transaction tx(data);
        auto rs = data.openRecordset("SELECT * FROM Orders");
        rs->addNew();
        rs->setField("OrderNumber", "A");
        rs->update();
        if (!between.isEmpty()) data.execute(between);
        rs->addNew();
        rs->setField("OrderNumber", "B");
        if (storeSecond) rs->update();
        tx.commit();
    }
    auto rs = data.openRecordset("SELECT * FROM Orders");
    rs->addNew();
    QCOMPARE(rs->field("ID").toLongLong(), expected);
}

// A plant file made before an index joined the catalogue gets it when it is opened.
void tst_Database::missingIndexesAddedOnOpen() {
    TestDatabase db;
    AppDatabase().execute("DROP INDEX ixOrdersStatus");
    SetAppDatabase(nullptr);
    QVERIFY(Database::open(db.path())->engine().indexNames().contains("ixOrdersStatus"));
}

void tst_Database::everyLetterWithoutCase_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("=") << "SELECT Customer FROM Customer WHERE Customer = 'MÜLLER SCHAUMSTOFF'" << "Müller Schaumstoff";
    QTest::newRow("= Greek") << "SELECT Customer FROM Customer WHERE Customer = 'ΕΛΛΆΔΑ ΑΦΡΌΣ'" << "Ελλάδα Αφρός";
    QTest::newRow("<>") << "SELECT Count(*) FROM Customer WHERE Customer <> 'ærø møbler'" << "4";
    QTest::newRow("Like") << "SELECT Customer FROM Customer WHERE Customer Like 'ÆRØ*'" << "Ærø Møbler";
    QTest::newRow("ORDER BY") << "SELECT Customer FROM Customer WHERE Customer Like 'ö*' ORDER BY Customer"
                              << "öko Schaum|Ölfabrik Nord";  // byte by byte "Ö" sorts before "ö"
    QTest::newRow("GROUP BY") << "SELECT Count(*) FROM Orders GROUP BY Customer ORDER BY Count(*)" << "1|2";
    QTest::newRow("join") << "SELECT OrderNumber FROM Orders INNER JOIN Customer ON Orders.Customer = "
                             "Customer.Customer ORDER BY OrderNumber" << "A-1|M-1|M-2";
    QTest::newRow("unique key") << "INSERT INTO Customer (Customer) VALUES ('ÆRØ MØBLER')" << "error 3022";
}

void tst_Database::everyLetterWithoutCase() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    TestDatabase db;
    for (const char *name : {"Müller Schaumstoff", "Ærø Møbler", "Ελλάδα Αφρός", "Ölfabrik Nord", "öko Schaum"})
        db.exec(QString("INSERT INTO Customer (Customer) VALUES ('%1')").arg(name));
    for (const char *order : {"'A-1', 'ærø møbler'", "'M-1', 'Müller Schaumstoff'", "'M-2', 'MÜLLER SCHAUMSTOFF'"})
        db.exec(QString("INSERT INTO Orders (OrderNumber, Customer) VALUES (%1)").arg(order));
    QStringList rows;
    const int error = errorNumberOf([&] {
        if (sql.startsWith("INSERT")) db.exec(sql);
        else for (const auto &row : db.query(sql).rows) rows << row.value(0).toString();
    });
    QCOMPARE(error ? QString("error %1").arg(error) : rows.join('|'), expected);
}

// A text compared in a filter is bound; it finds exactly the rows its literal found. The
// literal is run unbound through SELECT ... INTO, which the data layer never binds.
void tst_Database::boundTextMatchesAsLiteral_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("= in other letter case") << "Customer = 'MÜLLER SCHAUMSTOFF'" << "Müller Schaumstoff";
    QTest::newRow("quote doubled") << "Customer = 'o''brien foam'" << "O'Brien Foam";
    QTest::newRow("double-quoted") << "Customer = \"O'Brien Foam\"" << "O'Brien Foam";
    QTest::newRow("<>") << "Customer <> 'vedu'" << "100% Foam|Foam 7a|Müller Schaumstoff|O'Brien Foam|Star*Foam";
    QTest::newRow("<") << "Customer < 'F'" << "100% Foam";
    QTest::newRow("trailing blank") << "Customer = 'Vedu '" << "";
    QTest::newRow("empty is not null") << "City = ''" << "O'Brien Foam";
    QTest::newRow("text against a number column") << "Days > '7'" << "Müller Schaumstoff|O'Brien Foam|100% Foam";
    QTest::newRow("Like run") << "Customer Like 'm*'" << "Müller Schaumstoff";
    QTest::newRow("Like a star itself") << "Customer Like '*[*]*'" << "Star*Foam";
    QTest::newRow("Like a digit and one character") << "Customer Like 'foam #?'" << "Foam 7a";
    QTest::newRow("Like % is a character") << "Customer Like '100%*'" << "100% Foam";
    QTest::newRow("Like % matches no run") << "Customer Like '%'" << "";
    QTest::newRow("Not Like") << "Customer Not Like '*FOAM*'" << "Müller Schaumstoff|Vedu";
}

void tst_Database::boundTextMatchesAsLiteral() {
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    TestDatabase db;
    db.exec("INSERT INTO Customer (Customer, City, Days) VALUES ('Müller Schaumstoff', 'Köln', 30)");
    db.exec("INSERT INTO Customer (Customer, City, Days) VALUES ('O''Brien Foam', '', 14)");
    db.exec("INSERT INTO Customer (Customer, Days) VALUES ('100% Foam', 60)");
    for (const char *name : {"Star*Foam", "Foam 7a", "Vedu"}) db.exec(QString("INSERT INTO Customer (Customer) VALUES ('%1')").arg(name));
    const QString bound = QStringLiteral("SELECT Customer FROM Customer WHERE ") + filter;
    QVERIFY(!JetDialect::bindComparedValues(bound).values.isEmpty());
    AppDatabase().execute(QStringLiteral("SELECT Customer INTO tmpLiteral FROM Customer WHERE ") + filter);
    auto names = [&](const QString &sql) {
        QStringList found;
        for (const auto &row : db.query(sql).rows) found << row.value(0).toString();
        found.sort();
        return found.join('|');
    };
    QStringList sorted = expected.split('|', Qt::SkipEmptyParts);
    sorted.sort();
    QCOMPARE(names("SELECT Customer FROM tmpLiteral"), sorted.join('|'));
    QCOMPARE(names(bound), sorted.join('|'));
}

// A Like first run inside a save that rolls back is run again, by the statement kept for
// it and by a new one, after the rollback.
void tst_Database::likeKeptAfterARollback() {
    TestDatabase db;
    db.exec("INSERT INTO Customer (Customer) VALUES ('Vedu')");
    const QString sql = QStringLiteral("SELECT Customer FROM Customer WHERE Customer Like 'v*'");
    {
        Transaction tx(AppDatabase());
        QCOMPARE(db.query(sql).rows.size(), 1);
    }
    QCOMPARE(db.query(sql).rows.size(), 1);
    QCOMPARE(db.query(sql + QStringLiteral(" AND Customer Not Like '*x'")).rows.size(), 1);
}

// A file whose keys an earlier build ordered by A-Z alone is ordered anew on its first
// opening, losing nothing, and only then. Keys left empty are no collision.
void tst_Database::oldFileIsOrderedAnewOnce() {
    TestDatabase db;
    if (IsServerAddress(db.path())) QSKIP("a file of an earlier build: SQLite only");
    SetAppDatabase(nullptr);
    sqlite3 *file = nullptr;
    sqlite3_open(db.path().toUtf8().constData(), &file);
    QCOMPARE(sqlite3_exec(file, "INSERT INTO Customer (Customer) VALUES ('Ölfabrik Nord'), ('öko Schaum'), (NULL), (NULL);"
                                "INSERT INTO Orders (OrderNumber, Customer) VALUES ('M-1', 'MÜLLER'), ('M-2', 'Müller');"
                                "PRAGMA user_version = 0; REINDEX", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(file);
    SetAppDatabase(Database::open(db.path()));
    QVERIFY(AppDatabase().caseFolding().rebuilt);
    QCOMPARE(db.scalar("SELECT Customer FROM Customer WHERE Customer Like 'ö*' ORDER BY Customer").toString(), QString("öko Schaum"));
    QCOMPARE(db.count("Orders", "Customer = 'müller'"), 2);
    QCOMPARE(db.count("Customer"), 4);
    SetAppDatabase(Database::open(db.path()));
    QVERIFY(!AppDatabase().caseFolding().rebuilt);
}

// A plant's address names a file or a server; a server's never carries its password.
void tst_Database::plantAddresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("password");
    QTest::newRow("file") << "/srv/plant/plant.db" << false << false;
    QTest::newRow("file with = in its name") << "/srv/plant/a=b.db" << false << false;
    QTest::newRow("uri") << "postgresql://quelby@office/plant?sslmode=require" << true << false;
    QTest::newRow("uri with password") << "postgresql://quelby:secret@office/plant" << true << true;
    QTest::newRow("key=value") << "host=office dbname=plant user=quelby" << true << false;
    QTest::newRow("key=value with password") << "host=office dbname=plant password=secret" << true << true;
}

void tst_Database::plantAddresses() {
    QFETCH(QString, address);
    QFETCH(bool, server);
    QFETCH(bool, password);
    QCOMPARE(IsServerAddress(address), server);
    QCOMPARE(AddressHoldsPassword(address), password);
}

void tst_Database::unreachableServerIsNamed() {
    try {
        Database::open("host=/nonexistent-quelby-socket dbname=plant user=quelby");
        QFAIL("a server that is not there was opened");
    } catch (const AppError &e) {
        QCOMPARE(e.number(), ErrorNumber::CannotOpenDatabase);
        QVERIFY2(e.description().contains("'/nonexistent-quelby-socket:5432', database 'plant'"), qPrintable(e.description()));
    }
}

// Another PC is in the middle of a save of the same order: after waiting, the write is
// refused in the office's words and nothing of it is stored.
void tst_Database::lockHeldElsewhereIsToldPlainly() {
    TestDatabase db;
    db.exec("INSERT INTO Orders (OrderNumber, Status) VALUES ('A-1', 'Open')");
    auto otherPc = Database::open(db.path());
    otherPc->begin();
    otherPc->execute("UPDATE Orders SET Status = 'Closed' WHERE OrderNumber = 'A-1'");
    try {
        AppDatabase().execute("UPDATE Orders SET Status = 'Void' WHERE OrderNumber = 'A-1'");
        QFAIL("a write went through a lock held elsewhere");
    } catch (const AppError &e) {
        QCOMPARE(e.number(), ErrorNumber::DatabaseBusy);
        QCOMPARE(e.description(), RecordsBusyText());
    }
    otherPc->rollback();
    QCOMPARE(db.scalar("SELECT Status FROM Orders").toString(), QString("Open"));
}

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"

// A forward-only set reads every field of every row as a dynaset of the same text does:
// dates in each stored form, texts alike in length that follow one another (the statement
// reuses its buffers row to row), long texts, numbers, yes/no and nulls.
void tst_Database::forwardOnlyReadsAsDynaset_data() {
    QTest::addColumn<QStringList>("inserts");
    QTest::addColumn<QString>("select");
    const QString longA(40, QLatin1Char('a')), longB = QString(39, QLatin1Char('a')) + QLatin1Char('b');
    QTest::newRow("dates in every stored form")
        << QStringList{"INSERT INTO Orders (OrderNumber, OrderDate) VALUES ('A', '2024-03-05')",
                       "INSERT INTO Orders (OrderNumber, OrderDate) VALUES ('B', '3/5/2024')",
                       "INSERT INTO Orders (OrderNumber, OrderDate) VALUES ('C', NULL)",
                       "INSERT INTO Orders (OrderNumber, OrderDate) VALUES ('D', '2024-03-06')",
                       "INSERT INTO Customer (Customer, DateAdded) VALUES ('E', '2024-03-05 13:04:05')"}
        << "SELECT Orders.*, Customer.DateAdded AS Added FROM Orders LEFT JOIN Customer ON Orders.OrderNumber <> Customer.Customer ORDER BY Orders.ID";
    QStringList alike;
    for (const QString &text : {QString("abc"), QString("abd"), QString("abc"), longA, longB, longA, QString("abd")})
        alike << QStringLiteral("INSERT INTO Orders (OrderNumber, Customer) VALUES ('N', '%1')").arg(text);
    QTest::newRow("texts alike in length") << alike << "SELECT * FROM Orders ORDER BY ID";
    QTest::newRow("numbers, yes/no and nulls")
        << QStringList{"INSERT INTO Component (ID, Thickness, Arm, Tie) VALUES ('C1', 2.5, -1, 0)",
                       "INSERT INTO Component (ID, Thickness, Arm, Tie) VALUES ('C2', NULL, 0, NULL)",
                       "INSERT INTO Component (ID, Thickness, Arm, Tie) VALUES ('C3', 3, 1, -1)"}
        << "SELECT ID, Thickness, Arm, Tie, Thickness * 2 AS Twice FROM Component ORDER BY ID";
}

void tst_Database::forwardOnlyReadsAsDynaset() {
    QFETCH(QStringList, inserts);
    QFETCH(QString, select);
    TestDatabase db;
    for (const QString &sql : inserts) db.exec(sql);
    auto dynaset = AppDatabase().openRecordset(select);
    auto forward = AppDatabase().openRecordset(select, RecordsetType::ForwardOnly);
    QVERIFY(dynaset->recordCount() > 1);
    for (; !dynaset->eof(); dynaset->moveNext(), forward->moveNext()) {
        QVERIFY(!forward->eof());
        for (int i = 0; i < dynaset->fieldCount(); ++i) {
            const QString name = dynaset->column(i).name;
            QCOMPARE(forward->field(name), dynaset->field(name));
        }
    }
    QVERIFY(forward->eof());
    QCOMPARE(forward->recordCount(), dynaset->recordCount());
}

// A forward-only set cannot go back or be edited; it counts the rows it has reached, binds
// the rest of its rows to a report, and once closed mid-way leaves the file free for a
// change of its tables.
void tst_Database::forwardOnlyGoesOneWay() {
    TestDatabase db;
    for (const char *number : {"A", "B", "C"}) db.exec(QStringLiteral("INSERT INTO Orders (OrderNumber) VALUES ('%1')").arg(number));
    const QString sql = QStringLiteral("SELECT * FROM Orders ORDER BY OrderNumber");
    auto rs = AppDatabase().openRecordset(sql, RecordsetType::ForwardOnly);
    QVERIFY(!rs->updatable());
    QCOMPARE(errorNumberOf([&] { rs->addNew(); }), ErrorNumber::NotUpdatable);
    rs->moveFirst();  // still on the first row
    QCOMPARE(rs->recordCount(), 1);
    auto twice = AppDatabase().openRecordset(sql, RecordsetType::ForwardOnly);  // the same text while in use
    rs->moveNext();
    QCOMPARE(rs->text("OrderNumber"), QString("B"));
    QCOMPARE(rs->recordCount(), 2);
    QCOMPARE(errorNumberOf([&] { rs->moveFirst(); }), ErrorNumber::NotSupported);
    const RowSet rest = rs->rowSet();
    QCOMPARE(rest.rows.size(), 2);
    QCOMPARE(rest.value(1, "OrderNumber").toString(), QString("C"));
    QVERIFY(rs->eof());
    QCOMPARE(twice->text("OrderNumber"), QString("A"));
    twice->close();
    AppDatabase().execute("SELECT OrderNumber INTO tmpKept FROM Orders");
    auto kept = AppDatabase().openRecordset("SELECT * FROM tmpKept", RecordsetType::ForwardOnly);
    kept->close();
    AppDatabase().execute("DROP TABLE tmpKept");
    QVERIFY(!AppDatabase().engine().tableNames().contains("tmpKept"));
}

// The order lists of ten years of orders (the navigator's search, the order selection
// windows) read the orders in the order they show them, through an index, without sorting
// the whole table first.
void tst_Database::orderListsReadInOrder_data() {
    QTest::addColumn<QString>("sql");
    OrderCriteria oneCustomer;
    oneCustomer.customer = QStringLiteral("Vedu");
    QTest::newRow("navigator, every order") << OrderSearchSql(OrderCriteria());
    QTest::newRow("navigator, one customer") << OrderSearchSql(oneCustomer);
    QTest::newRow("order selection") << "SELECT ID,Customer,OrderNumber FROM Orders ORDER BY Customer,OrderNumber";
}

void tst_Database::orderListsReadInOrder() {
    QFETCH(QString, sql);
    TestDatabase db;
    if (IsServerAddress(db.path())) QSKIP("reads the plan of SQLite's own file");
    sqlite3 *file = nullptr;
    QCOMPARE(sqlite3_open_v2(db.path().toUtf8().constData(), &file, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *plan = nullptr;
    const QByteArray explain = "EXPLAIN QUERY PLAN " + AppDatabase().engine().translate(sql).toUtf8();
    QCOMPARE(sqlite3_prepare_v2(file, explain.constData(), -1, &plan, nullptr), SQLITE_OK);
    QStringList steps;
    while (sqlite3_step(plan) == SQLITE_ROW) steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    sqlite3_close(file);
    QVERIFY2(!steps.join('|').contains("TEMP B-TREE"), qPrintable(steps.join('|')));
    QVERIFY2(steps.join('|').contains("USING"), qPrintable(steps.join('|')));
}

// A column whose texts do not come back for a long run (order numbers), and then do, reads
// every text as stored in both kinds of set.
void tst_Database::textsThatStopComingBack() {
    TestDatabase db;
    QStringList expected;
    for (int i = 0; i < 80; ++i) {
        expected << (i < 70 ? QStringLiteral("C%1").arg(i) : QStringLiteral("again"));
        db.exec(QStringLiteral("INSERT INTO Orders (OrderNumber, Customer) VALUES ('N%1', '%2')").arg(i).arg(expected.last()));
    }
    for (RecordsetType type : {RecordsetType::Dynaset, RecordsetType::ForwardOnly}) {
        auto rs = AppDatabase().openRecordset("SELECT * FROM Orders ORDER BY ID", type);
        QStringList seen;
        for (; !rs->eof(); rs->moveNext()) seen << rs->text("Customer");
        QCOMPARE(seen, expected);
    }
}

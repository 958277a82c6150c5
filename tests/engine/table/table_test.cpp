/*
 * Tests the engine's Table: sorting with nulls and a caller's collation, edit states (append,
 * insert, edit, post, cancel, delete), per-kind range checks on Power Factor, filters and a held
 * record, writing into the first record, change notifications inside and outside batches, copying
 * and value sharing between records, field rules, and the bulk Add/Modify/DeleteRecords calls. The
 * helpers in the anonymous namespaces build a fixture table and read it back row by row.
 * ExpectConsistent checks the order, filter and id rules that the randomized test drives. Each
 * test builds its own tables through MakeTable, so no state carries from one test to the next.
 */
#include "engine/table/table.h"

#include <gtest/gtest.h>

#include "engine/table/first_record.h"
#include "engine/table/list_kinds.h"

using namespace quillux::engine;

namespace {

// Builds a Fixture table with one Append, SetValue and Post per pair. Watts is always set, but a
// null name leaves FixtureName unwritten, which gives the sorting tests a record with a null name.
std::unique_ptr<Table> Fixtures(std::initializer_list<std::pair<const char*, double>> rows) {
    auto table = MakeTable(TableKind::Fixture, "TableFixture");
    for (const auto& [name, watts] : rows) {
        table->Append();
        if (name != nullptr) table->SetValue("FixtureName", std::string(name));
        table->SetValue("Watts", watts);
        table->Post();
    }
    return table;
}

// Reads column 0 of each visible row and shows a null as "~", so expected vectors can show where
// nulls land. Column 0 must hold a string or a null; any other alternative makes std::get throw.
std::vector<std::string> Names(const Table& table) {
    std::vector<std::string> names;
    for (int row = 0; row < table.RecordCount(); ++row) {
        const Value& v = table.RecordAt(row)[0];
        names.push_back(IsNull(v) ? "~" : std::get<std::string>(v));
    }
    return names;
}

std::string CurrentName(const Table& table) { return table.AsString("FixtureName"); }

}  // namespace

// Sorts on FixtureName while the current record is row 2 ("Alpha", since SetRecNo counts from 1).
// Nulls come first ascending and last descending, and each re-sort keeps "Alpha" current wherever
// it moves.
TEST(TableSort, CollationOrderNullsFirstAndCurrentRecordFollows) {
    auto table = Fixtures({{"beta", 1}, {"Alpha", 2}, {nullptr, 3}, {"alpha", 4}});
    table->SetRecNo(2);
    ASSERT_EQ(CurrentName(*table), "Alpha");

    table->SetSort("FixtureName");  // byte order: upper case before lower case
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"~", "Alpha", "alpha", "beta"}));
    EXPECT_EQ(CurrentName(*table), "Alpha");

    table->SetSort("FixtureName", SortOrder::Descending);
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"beta", "alpha", "Alpha", "~"}));
    EXPECT_EQ(CurrentName(*table), "Alpha");

    // A caller's collation (here: lower case first) decides the order of texts.
    table->SetCollation([](std::string_view a, std::string_view b) {
        // The key swaps ASCII case: a lower-case letter drops by 32 and any other byte rises by
        // 32. "alpha" becomes "ALPHA" and "Alpha" becomes "aLPHA". Because 'A' (65) is below 'a'
        // (97), the order comes out alpha, beta, Alpha.
        auto key = [](std::string_view s) {
            std::string k;
            for (char c : s) k.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c + 32));
            return k;
        };
        return key(a).compare(key(b));
    });
    table->SetSort("FixtureName");
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"~", "alpha", "beta", "Alpha"}));

    // Here the sort field is Watts, so the null-named record takes its place by its watts (3) and
    // is not first: alpha 4, ~ 3, Alpha 2, beta 1.
    table->SetSort("Watts", SortOrder::Descending);
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"alpha", "~", "Alpha", "beta"}));
}

// In a sorted table a Post puts the record at its sort position and RecNo follows it. The appended
// "c" lands between b and d, at RecNo 2. The first record, renamed "e", moves to the end, at RecNo
// 3.
TEST(TableSort, PostKeepsTheOrderAndTheEditedRecordStaysCurrent) {
    auto table = Fixtures({{"b", 1}, {"d", 2}});
    table->SetSort("FixtureName");
    table->Append();
    table->SetValue("FixtureName", std::string("c"));
    table->Post();
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(table->RecNo(), 2);

    table->First();
    table->Edit();
    table->SetValue("FixtureName", std::string("e"));
    // Before the Post the record is still at row 0, and ValueAt already returns the unposted
    // value.
    EXPECT_EQ(table->ValueAt(0, 0), Value(std::string("e")));  // views see the edit buffer
    table->Post();
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(table->RecNo(), 3);
}

// Cancel drops the unposted value and leaves "c" current. Insert then places the new record at the
// current row, before "c", and that new record stays current at RecNo 2.
TEST(TableEdit, CancelDropsTheBufferAndInsertPlacesBeforeCurrent) {
    auto table = Fixtures({{"a", 1}, {"c", 2}});
    table->SetRecNo(2);
    // Calling SetValue in browse state opens an edit without an explicit Edit call.
    table->SetValue("FixtureName", std::string("zz"));  // starts an edit
    EXPECT_EQ(table->State(), EditState::Edit);
    table->Cancel();
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"a", "c"}));

    table->Insert();
    table->SetValue("FixtureName", std::string("b"));
    table->Post();
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(table->RecNo(), 2);
}

// Deleting b moves the current record to the next one, c. Deleting c, the last row, moves it back
// to a. After the last delete CurrentRow is -1, and Delete, Edit and SetValue each throw
// TableError.
TEST(TableEdit, DeleteMovesToTheNextRecordAndRefusesOnEmpty) {
    auto table = Fixtures({{"a", 1}, {"b", 2}, {"c", 3}});
    table->SetRecNo(2);
    table->Delete();
    EXPECT_EQ(CurrentName(*table), "c");
    table->Delete();
    EXPECT_EQ(CurrentName(*table), "a");
    table->Delete();
    EXPECT_EQ(table->CurrentRow(), -1);
    EXPECT_THROW(table->Delete(), TableError);
    EXPECT_THROW(table->Edit(), TableError);
    EXPECT_THROW(table->SetValue("Watts", 1.0), TableError);  // nothing to write into
    EXPECT_EQ(table->TotalRecordCount(), 0);
}

// The name becomes the test's parameter suffix. A message of "" marks a value the table must
// accept.
struct RangeCase {
    const char* name;
    TableKind kind;
    double value;
    const char* message;  // empty: accepted
};

class PowerFactorRange : public ::testing::TestWithParam<RangeCase> {};

// Each case first stores 0.5 in a new record in Insert state. A refused value must throw with the
// exact message and leave both the Insert state and the 0.5 in place. Fixture allows 0 to 1 and
// LoadList allows 0.01 to 1.
TEST_P(PowerFactorRange, RefusedWithTheMessageAndTheEditStaysOpen) {
    const RangeCase& c = GetParam();
    auto table = MakeTable(c.kind, "T");
    table->Append();
    table->SetValue("Power Factor", 0.5);
    if (std::string(c.message).empty()) {
        table->SetValue("Power Factor", c.value);
        EXPECT_EQ(table->AsFloat("Power Factor"), c.value);
        return;
    }
    try {
        table->SetValue("Power Factor", c.value);
        // FAIL returns from the test body, so the checks after the catch run only when the call
        // threw.
        FAIL() << "accepted " << c.value;
    } catch (const TableError& error) {
        EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(table->State(), EditState::Insert);
    EXPECT_EQ(table->AsFloat("Power Factor"), 0.5);
}

// The name generator returns each case's name field. Names must be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PowerFactorRange,
    ::testing::Values(
        RangeCase{"FixtureAboveOne", TableKind::Fixture, 1.5,
                  "1.5 is not a valid value for field 'Power Factor'. The allowed range is 0 to 1"},
        RangeCase{
            "FixtureNegative", TableKind::Fixture, -0.25,
            "-0.25 is not a valid value for field 'Power Factor'. The allowed range is 0 to 1"},
        RangeCase{"FixtureZeroAccepted", TableKind::Fixture, 0.0, ""},
        RangeCase{"FixtureOneAccepted", TableKind::Fixture, 1.0, ""},
        RangeCase{
            "LoadListZero", TableKind::LoadList, 0.0,
            "0 is not a valid value for field 'Power Factor'. The allowed range is 0.01 to 1"},
        RangeCase{"LoadListLowestAccepted", TableKind::LoadList, 0.01, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The predicate reads limit by reference, so a new limit takes effect only at Refresh. RecordCount
// counts the rows that pass, while TotalRecordCount counts every record. d (700) is current and
// passes at limits 300 and 150. At 1000 nothing passes and CurrentRow becomes -1. Turning the
// filter off shows all 4 records again.
TEST(TableFilter, PredicateRefreshAndCurrentRecord) {
    auto table = Fixtures({{"a", 100}, {"b", 500}, {"c", 200}, {"d", 700}});
    double limit = 300;
    table->SetFilter([&limit](const Table& t, const Record& r) {
        return std::get<double>(r[static_cast<std::size_t>(t.FieldIndex("Watts"))]) > limit;
    });
    table->SetRecNo(4);
    table->SetFiltered(true);
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(CurrentName(*table), "d");
    EXPECT_EQ(table->TotalRecordCount(), 4);

    limit = 150;
    table->Refresh();
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(CurrentName(*table), "d");

    limit = 1000;  // the current record no longer shows
    table->Refresh();
    EXPECT_EQ(table->CurrentRow(), -1);
    table->SetFiltered(false);
    EXPECT_EQ(table->RecordCount(), 4);
}

// A record stored with PostHeld stays visible and current while the filter would hide it, and only
// leaving it gives it back to the filter.
TEST(TableFilter, AHeldRecordStaysInViewUntilTheUserLeavesIt) {
    auto table = Fixtures({{"Par", 500}, {"Spot", 800}, {"Wash", 600}});
    // An empty record (no watts yet) fails it as well.
    table->SetFilter([](const Table& t, const Record& r) {
        // holds_alternative guards against a null Watts, so a fresh record fails the filter
        // instead of throwing.
        const Value& watts = r[static_cast<std::size_t>(t.FieldIndex("Watts"))];
        return std::holds_alternative<double>(watts) && std::get<double>(watts) < 700;
    });
    table->SetFiltered(true);
    ASSERT_EQ(Names(*table), (std::vector<std::string>{"Par", "Wash"}));

    // A new record filled in field by field: each post keeps the same record current.
    table->Append();
    // The record is empty and fails the filter, yet RecordCount is 3: Par and Wash plus the held
    // record.
    table->PostHeld();
    EXPECT_EQ(table->RecordCount(), 3);
    const auto held = table->CurrentId();
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(table->HeldId(), held);
    for (const auto& [field, value] : std::vector<std::pair<const char*, Value>>{
             {"FixtureName", std::string("Beam")}, {"Watts", 1200.0}}) {
        table->SetValue(field, value);
        table->PostHeld();
        EXPECT_EQ(table->CurrentId(), held);
    }
    // Beam at 1200 fails the < 700 rule, so it is shown only because it is held.
    EXPECT_TRUE(table->HeldAgainstFilter());
    EXPECT_EQ(table->TotalRecordCount(), 4);
    EXPECT_EQ(CurrentName(*table), "Beam");
    // A refresh (the filter's inputs changed) keeps it too.
    table->Refresh();
    EXPECT_EQ(table->CurrentId(), held);

    // Moving to another record lets the filter have it.
    table->First();
    EXPECT_EQ(CurrentName(*table), "Par");
    EXPECT_FALSE(table->HeldId().has_value());
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"Par", "Wash"}));
    EXPECT_EQ(table->TotalRecordCount(), 4);
    // A plain post still hides at once.
    table->Edit();
    table->SetValue("Watts", 900.0);
    table->Post();
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"Wash"}));
}

// StoreInFirstRecord writes the given field values into row 0 without moving the current record
// (RecNo 5 stays "0005"). It returns false and sends no change when the values are already there.
// It posts an open edit first and keeps that record current. On an empty table it returns false
// and creates no record.
TEST(TableFirstRecord, WrittenWithoutMovingTheCurrentRecord) {
    auto list = MakeTable(TableKind::Dmx, "TableDMX");
    for (const char* id : {"0001", "0002", "0003", "0004", "0005", "0006"}) {
        list->Append();
        list->SetValue("Fixture ID", std::string(id));
        list->Post();
    }
    list->SetRecNo(5);
    int changes = 0;
    list->Subscribe([&changes](const TableChange&) { ++changes; });
    const int reportName = list->FieldIndex("ReportName");
    // reportName was taken from list, and it is reused below for empty, a table of the same kind.
    EXPECT_TRUE(StoreInFirstRecord(*list, {{reportName, std::string("Front truss")}}));
    EXPECT_EQ(list->RecNo(), 5);
    EXPECT_EQ(list->AsString("Fixture ID"), "0005");
    EXPECT_EQ(ValueToText(list->RecordAt(0)[static_cast<std::size_t>(reportName)]), "Front truss");
    // The same text again changes nothing and tells nobody.
    changes = 0;
    EXPECT_FALSE(StoreInFirstRecord(*list, {{reportName, std::string("Front truss")}}));
    EXPECT_EQ(changes, 0);
    // An edit left open is posted first, and stays the current record.
    list->SetValue("Fixture ID", std::string("0050"));
    EXPECT_TRUE(StoreInFirstRecord(*list, {{reportName, std::string("Back truss")}}));
    EXPECT_EQ(list->State(), EditState::Browse);
    EXPECT_EQ(list->AsString("Fixture ID"), "0050");
    EXPECT_EQ(list->RecNo(), 5);
    auto empty = MakeTable(TableKind::Dmx, "Empty");
    EXPECT_FALSE(StoreInFirstRecord(*empty, {{reportName, std::string("x")}}));
    EXPECT_TRUE(empty->IsEmpty());
}

// All 50 appends inside the TableUpdate scope reach the subscriber as one Reset. Outside a batch,
// the edit and its post are expected to give two RowChanged and the delete one RowRemoved. After
// Unsubscribe, Clear reaches nobody.
TEST(TableNotifications, BatchSendsOneResetAndViewsSeeEachPost) {
    auto table = Fixtures({});
    std::vector<ChangeKind> seen;
    const auto id = table->Subscribe([&seen](const TableChange& change) {
        // Current moves and state changes are left out so that only row-level changes are counted.
        if (change.kind != ChangeKind::CurrentMoved && change.kind != ChangeKind::StateChanged)
            seen.push_back(change.kind);
    });
    {
        TableUpdate batch(*table);
        for (int i = 0; i < 50; ++i) {
            table->Append();
            table->SetValue("Watts", double(i));
            table->Post();
        }
    }
    EXPECT_EQ(seen, std::vector<ChangeKind>{ChangeKind::Reset});

    seen.clear();
    table->SetRecNo(3);
    table->SetValue("Watts", 1.0);
    table->Post();
    table->Delete();
    EXPECT_EQ(seen, (std::vector<ChangeKind>{ChangeKind::RowChanged, ChangeKind::RowChanged,
                                             ChangeKind::RowRemoved}));

    table->Unsubscribe(id);
    seen.clear();
    table->Clear();
    EXPECT_TRUE(seen.empty());
}

// AppendCopyOf matches fields by name across two layouts. Weight has no Watts, and its Number of
// Fixture has no source, so it stays null.
TEST(TableCopy, CopiesFieldsByNameBetweenDifferentLayouts) {
    auto fixtures = Fixtures({{"Spot", 575}});
    fixtures->First();
    fixtures->SetValue("Manufacturer", std::string("Acme"));
    fixtures->SetValue("Weight", 21.5);
    fixtures->Post();

    auto weight = MakeTable(TableKind::Weight, "TableWeightL");
    weight->AppendCopyOf(*fixtures, fixtures->RecordAt(0));
    EXPECT_EQ(weight->AsString("FixtureName"), "Spot");
    EXPECT_EQ(weight->AsString("Manufacturer"), "Acme");
    EXPECT_EQ(weight->AsFloat("Weight"), 21.5);
    EXPECT_TRUE(weight->IsNullField("Number of Fixture"));
}

// A copied record shares its values with the original (the merged fixture table holds every
// shipped record so) until one of them changes; a change never reaches the other.
TEST(TableCopy, CopiesShareValuesUntilEitherChanges) {
    auto shipped = Fixtures({{"Spot", 575}, {"Wash", 1200}});
    auto merged = MakeTable(TableKind::Fixture, "TableFixtureMerge");
    merged->SetSort("FixtureName");
    for (const Record* record : shipped->AllRecords()) merged->AppendRecords({*record});
    ASSERT_EQ(Names(*merged), (std::vector<std::string>{"Spot", "Wash"}));
    // Equal addresses show that merged and shipped refer to the same value storage, not two
    // copies.
    EXPECT_EQ(&merged->RecordAt(0)[0], &shipped->RecordAt(0)[0]);  // one copy of the values

    // An edit of the shipped record (a post swaps new values in) leaves the merged one.
    shipped->First();
    shipped->SetValue("Watts", 700.0);
    shipped->Post();
    merged->First();
    EXPECT_EQ(merged->AsFloat("Watts"), 575.0);
    EXPECT_EQ(shipped->AsFloat("Watts"), 700.0);

    // A bulk change of the merged record leaves the shipped one.
    merged->ModifyRecords({merged->RecordAt(1).Id()},
                          [](RecordEdit& record, std::size_t) { record.SetValue("Watts", 1.0); });
    EXPECT_EQ(merged->RecordAt(1)[static_cast<std::size_t>(merged->FieldIndex("Watts"))], Value(1.0));
    shipped->Last();
    EXPECT_EQ(shipped->AsFloat("Watts"), 1200.0);

    // Writing into a copy held outside any table unshares it first.
    Record outside = shipped->RecordAt(0);
    outside[static_cast<std::size_t>(shipped->FieldIndex("FixtureName"))] = std::string("Changed");
    EXPECT_EQ(Names(*shipped), (std::vector<std::string>{"Spot", "Wash"}));
    for (Value& value : outside.Values()) value = std::monostate{};
    EXPECT_EQ(shipped->RecordAt(1)[static_cast<std::size_t>(shipped->FieldIndex("FixtureName"))],
              Value(std::string("Wash")));
}

// In Rigging, No numbers 1 to 3 and reaches 4 after a delete, so a number is never reused. Point
// is cut to 20 characters. Dmx's AddressMinusOne starts as false rather than null. Fixture name is
// cut at 40 characters, counted as characters and not UTF-8 bytes: "Ünïcödé" is seven characters
// but more bytes.
TEST(TableFields, AutoIncrementTextSizeDefaultsAndCalcFields) {
    auto rig = MakeTable(TableKind::Rigging, "TableRig");
    for (int i = 0; i < 3; ++i) {
        rig->Append();
        rig->SetValue("Point", std::string("Point: a very long point name"));
        rig->Post();
    }
    rig->Last();
    EXPECT_EQ(rig->AsInteger("No"), 3);
    EXPECT_EQ(rig->AsString("Point"), "Point: a very long p");  // 20 characters
    rig->Delete();
    rig->Append();
    rig->Post();
    EXPECT_EQ(rig->AsInteger("No"), 4);  // numbers are not reused

    auto dmx = MakeTable(TableKind::Dmx, "TableDMX");
    dmx->Append();
    EXPECT_FALSE(dmx->AsBoolean("AddressMinusOne"));
    EXPECT_FALSE(dmx->IsNullField("AddressMinusOne"));
    dmx->SetValue("Fixture name",
                  std::string("Ünïcödé fixture name that is longer than forty chars"));
    EXPECT_EQ(dmx->AsString("Fixture name"), "Ünïcödé fixture name that is longer than");

    auto weight = MakeTable(TableKind::Weight, "TableWeightL");
    // The callback reads column 0 as int32 (Number of Fixture) and column 3 as double (Weight).
    // After both are set and posted it gives 4 × 2.5 = 10. A null in either column would make
    // std::get throw.
    weight->SetCalcFields([](Table& t, Record& r) {
        r[static_cast<std::size_t>(t.FieldIndex("TotalWeightKg"))] =
            std::get<std::int32_t>(r[0]) * std::get<double>(r[3]);
    });
    weight->Append();
    weight->SetValue("Number of Fixture", 4);
    weight->SetValue("Weight", 2.5);
    weight->Post();
    EXPECT_EQ(weight->AsFloat("TotalWeightKg"), 10.0);
}

namespace {

std::vector<RecordId> AllIds(const Table& table) {
    std::vector<RecordId> ids;
    for (int row = 0; row < table.RecordCount(); ++row) ids.push_back(table.RecordAt(row).Id());
    return ids;
}

// A null reads as -1, below any random watts (0 to 999), so nulls pass the ascending check in
// ExpectConsistent.
double WattsAt(const Table& table, int row) {
    const Value& value = table.RecordAt(row)[static_cast<std::size_t>(table.FieldIndex("Watts"))];
    return IsNull(value) ? -1 : std::get<double>(value);
}

// Visible rows in order, each passing the filter, every one found again by its id.
void ExpectConsistent(const Table& table, const std::function<bool(double)>& shows) {
    int passing = 0;
    for (const Record* record : table.AllRecords()) {
        const Value& value = (*record)[static_cast<std::size_t>(table.FieldIndex("Watts"))];
        if (shows(IsNull(value) ? -1 : std::get<double>(value))) ++passing;
    }
    ASSERT_EQ(table.RecordCount(), passing);
    for (int row = 0; row < table.RecordCount(); ++row) {
        ASSERT_TRUE(shows(WattsAt(table, row))) << "row " << row;
        ASSERT_EQ(table.RowOfId(table.RecordAt(row).Id()), row);
        if (row > 0) {
            ASSERT_LE(WattsAt(table, row - 1), WattsAt(table, row)) << "row " << row;
        }
    }
    if (table.CurrentRow() >= 0) {
        ASSERT_EQ(table.RecordAt(table.CurrentRow()).Id(), table.CurrentId().value());
    }
}

// Keeps every change except StateChanged, whole, so tests can read row and toRow.
void Watch(Table& table, std::vector<TableChange>& seen) {
    table.Subscribe([&seen](const TableChange& change) {
        if (change.kind != ChangeKind::StateChanged) seen.push_back(change);
    });
}

std::vector<ChangeKind> Kinds(const std::vector<TableChange>& seen) {
    std::vector<ChangeKind> kinds;
    for (const auto& change : seen) kinds.push_back(change.kind);
    return kinds;
}

}  // namespace

// A fixed-seed linear congruential generator makes the run repeatable. Dropping the low 8 bits
// avoids their short cycles. Of 60 rounds of 25 steps, every third one (round % 3 == 1) runs
// inside BeginUpdate/EndUpdate and is checked only after EndUpdate. The filter turns on from round
// 20, and shows reads Filtered() so that earlier rounds count every record.
TEST(TableOrder, PostsUpdatesAndDeletesKeepTheSortTheFilterAndTheRows) {
    // Random posts, appends and deletes, one by one and inside updates, on a sorted and
    // filtered table: rows always in order, only passing records shown, ids found again.
    auto table = Fixtures({});
    table->SetSort("Watts");
    table->SetFilter([](const Table& t, const Record& record) {
        const Value& value = record[static_cast<std::size_t>(t.FieldIndex("Watts"))];
        return IsNull(value) || std::get<double>(value) < 700;
    });
    const auto shows = [&](double watts) { return !table->Filtered() || watts < 700; };
    unsigned seed = 12345;
    const auto random = [&seed](unsigned below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int round = 0; round < 60; ++round) {
        if (round == 20) table->SetFiltered(true);
        const bool batch = round % 3 == 1;
        if (batch) table->BeginUpdate();
        for (int step = 0; step < 25; ++step) {
            const unsigned what = random(10);
            // Roughly 40% appends, 40% edits and 20% deletes. An empty table always appends.
            if (what < 4 || table->IsEmpty()) {
                table->Append();
                table->SetValue("Watts", double(random(1000)));
                table->Post();
            } else if (what < 8) {
                // SetCurrentRow counts from 0, unlike SetRecNo.
                table->SetCurrentRow(static_cast<int>(random(table->RecordCount())));
                table->SetValue("Watts", double(random(1000)));
                table->Post();
            } else {
                table->SetCurrentRow(static_cast<int>(random(table->RecordCount())));
                table->Delete();
            }
            if (!batch) ExpectConsistent(*table, shows);
        }
        if (batch) table->EndUpdate();
        ExpectConsistent(*table, shows);
    }
    EXPECT_GT(table->TotalRecordCount(), 100);
}

// Raising a from 10 to 35 gives the order b 20, c 30, a 35, d 40. The first change must be a
// RowMoved from row 0 to row 2. A second change follows, whose kind is not checked. At 36 the
// record keeps its row, and the test expects RowChanged twice plus CurrentMoved.
TEST(TableOrder, APostThatMovesTheRecordSaysFromWhereToWhere) {
    auto table = Fixtures({{"a", 10}, {"b", 20}, {"c", 30}, {"d", 40}});
    table->SetSort("Watts");
    std::vector<TableChange> seen;
    Watch(*table, seen);
    table->SetRecNo(1);
    table->SetValue("Watts", 35.0);
    // Clearing here drops what SetValue reported, so only the Post's changes count.
    seen.clear();
    table->Post();
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"b", "c", "a", "d"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, ChangeKind::RowMoved);
    EXPECT_EQ(seen[0].row, 0);
    EXPECT_EQ(seen[0].toRow, 2);
    EXPECT_EQ(CurrentName(*table), "a");

    seen.clear();
    table->SetValue("Watts", 36.0);  // still between c and d: nothing else is touched
    table->Post();
    EXPECT_EQ(Kinds(seen), (std::vector<ChangeKind>{ChangeKind::RowChanged, ChangeKind::RowChanged,
                                                    ChangeKind::CurrentMoved}));
}

// ModifyRecords returns how many records it wrote. A change to values only sends one RowsChanged
// over rows 1 to 2 and calls AfterPost once per call. In the second call a to c get watts 100, 99
// and 98 while d keeps 40, which sorts to d, c!, b!, a. That call reports Reset and then
// CurrentMoved, b stays current, and the skipped d is not counted.
TEST(TableBulk, ModifyRecordsChangesInOneStepAndKeepsTheCurrentRecord) {
    auto table = Fixtures({{"a", 10}, {"b", 20}, {"c", 30}, {"d", 40}});
    table->SetSort("Watts");
    table->SetRecNo(2);
    const RecordId b = *table->CurrentId();
    int afterPosts = 0;
    table->SetAfterPost([&afterPosts](Table&) { ++afterPosts; });
    std::vector<TableChange> seen;
    Watch(*table, seen);

    // Values only: one RowsChanged over the rows touched.
    const auto ids = AllIds(*table);
    EXPECT_EQ(table->ModifyRecords({ids[1], ids[2]},
                                   [](RecordEdit& record, std::size_t) {
                                       record.SetValue("FixtureName",
                                                       record.AsString("FixtureName") + "!");
                                   }),
              2u);
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"a", "b!", "c!", "d"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, ChangeKind::RowsChanged);
    EXPECT_EQ(seen[0].row, 1);
    EXPECT_EQ(seen[0].toRow, 2);
    EXPECT_EQ(afterPosts, 1);

    // New sort values: sorted once, the current record is still current, told once. A
    // record the change leaves alone is not written.
    seen.clear();
    EXPECT_EQ(table->ModifyRecords(ids,
                                   [](RecordEdit& record, std::size_t index) {
                                       if (index != 3) record.SetValue("Watts", 100.0 - index);
                                   }),
              3u);
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"d", "c!", "b!", "a"}));
    EXPECT_EQ(*table->CurrentId(), b);
    EXPECT_EQ(Kinds(seen), (std::vector<ChangeKind>{ChangeKind::Reset, ChangeKind::CurrentMoved}));
    EXPECT_EQ(afterPosts, 2);
}

// The descending order makes ids c, b, a. c is written first (watts 1, factor 0.5) and moves to
// the end. b's power factor of 2 is refused, so b keeps its watts and a is never reached. The
// table must be back in Browse state and no longer updating.
TEST(TableBulk, ARefusedValueStopsTheBulkChangeAndKeepsWhatWasDone) {
    auto table = Fixtures({{"a", 10}, {"b", 20}, {"c", 30}});
    table->SetSort("Watts", SortOrder::Descending);
    const auto ids = AllIds(*table);  // c, b, a
    try {
        table->ModifyRecords(ids, [](RecordEdit& record, std::size_t index) {
            record.SetValue("Watts", 1.0 + index);
            record.SetValue("Power Factor", index == 1 ? 2.0 : 0.5);
        });
        FAIL() << "the power factor 2 was taken";
    } catch (const TableError& error) {
        EXPECT_NE(std::string(error.what()).find("Power Factor"), std::string::npos);
    }
    // c changed (and moved to the end), b and a as they were.
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(table->State(), EditState::Browse);
    EXPECT_FALSE(table->Updating());
}

// With no sort, AddRecords appends the block as rows 1 to 3 in one RowsInserted, and the last
// added record, n2, becomes current. Once sorted on Watts, m0 (4.5) and m1 (0.5) join in order,
// and m1 is current at row 0.
TEST(TableBulk, AddRecordsAppendsABlockOrSortsOnceAndDeleteRecordsRemovesMany) {
    auto table = Fixtures({{"a", 10}});
    std::vector<TableChange> seen;
    Watch(*table, seen);
    EXPECT_EQ(table->AddRecords(3,
                                [](RecordEdit& record, std::size_t index) {
                                    record.SetValue("FixtureName", "n" + std::to_string(index));
                                    record.SetValue("Watts", 5.0 - index);
                                }),
              3u);
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"a", "n0", "n1", "n2"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, ChangeKind::RowsInserted);
    EXPECT_EQ(seen[0].row, 1);
    EXPECT_EQ(seen[0].toRow, 3);
    EXPECT_EQ(CurrentName(*table), "n2");

    table->SetSort("Watts");
    table->AddRecords(2, [](RecordEdit& record, std::size_t index) {
        record.SetValue("FixtureName", "m" + std::to_string(index));
        record.SetValue("Watts", 4.5 - 4 * index);
    });
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"m1", "n2", "n1", "m0", "n0", "a"}));
    EXPECT_EQ(CurrentName(*table), "m1");
    ExpectConsistent(*table, [](double) { return true; });

    table->SetRecNo(3);  // n1
    const auto ids = AllIds(*table);
    // The unknown id 999999 is skipped, so 3 records go (m1, m0, a) and n1 stays current.
    EXPECT_EQ(table->DeleteRecords({ids[0], ids[3], ids[5], 999999}), 3u);
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"n2", "n1", "n0"}));
    EXPECT_EQ(CurrentName(*table), "n1");
    table->DeleteRecords({ids[2]});  // the current one: the record now at its row follows
    EXPECT_EQ(CurrentName(*table), "n0");
    ExpectConsistent(*table, [](double) { return true; });
}

// Inside the update, c's Post at 5 has not yet moved it. RecordAt(0) must still be a, because
// setting a to 40 is what yields c, b, a. First, Next and Last then walk that sorted order.
TEST(TableOrder, MovesByRowInsideAnUpdateSeeTheOrderThePostsMade) {
    auto table = Fixtures({{"a", 10}, {"b", 20}, {"c", 30}});
    table->SetSort("Watts");
    TableUpdate batch(*table);
    table->SetRecNo(3);
    table->SetValue("Watts", 5.0);
    table->Post();  // c belongs on top now; the update leaves the move for later
    table->ModifyRecords({table->RecordAt(0).Id()},
                         [](RecordEdit& record, std::size_t) { record.SetValue("Watts", 40.0); });
    table->First();
    EXPECT_EQ(CurrentName(*table), "c");
    table->Next();
    EXPECT_EQ(CurrentName(*table), "b");
    table->Last();
    EXPECT_EQ(CurrentName(*table), "a");
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"c", "b", "a"}));
}

// The catalogue lists fields in the order a depth-first walk of the grammar
// first meets them, and display ids follow from that order.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/members.h"
#include "fields/field_index.h"
#include "tcap/units.h"

namespace {

// A depth-first walk from the message unit's field list over the lists,
// member tables and rows they lead to (engine/members.h, "What a unit
// reports"), keeping the fields in the order it first meets them.
class CatalogueWalk {
public:
    std::vector<camel::FieldIndex> order;
    size_t unitsWithoutList = 0;

    void list(const camel::FieldList &l) {
        if (!seen_.insert(&l).second)
            return;
        for (uint32_t i = 0; i < l.count; ++i) {
            const camel::FieldItem &item = l.items[i];
            switch (item.kind) {
            case camel::FieldItem::Kind::Field: meet(item.field); break;
            case camel::FieldItem::Kind::Table: table(*item.table); break;
            case camel::FieldItem::Kind::Row: row(*item.row); break;
            case camel::FieldItem::Kind::List: list(*item.list); break;
            case camel::FieldItem::Kind::None:
                ADD_FAILURE() << "an empty item in a field list";
                break;
            }
        }
    }

private:
    std::set<const void *> seen_;
    std::vector<bool> met_ = std::vector<bool>(camel::kFieldCount);

    void meet(camel::FieldIndex f) {
        if (f != camel::kNoField && !met_[f]) {
            met_[f] = true;
            order.push_back(f);
        }
    }
    void table(const camel::MemberTable &t) {
        if (!seen_.insert(&t).second)
            return;
        meet(t.choiceField);
        for (uint32_t i = 0; i < t.count; ++i)
            row(t.rows[i]);
    }
    void row(const camel::Member &m) {
        meet(m.tagField);
        meet(m.lengthField);
        const camel::Value &v = m.value;
        meet(v.field);
        if (v.bits != nullptr)
            for (uint32_t b = 0; b < v.bits->count; ++b)
                meet(v.bits->rows[b].field);
        if (v.table != nullptr)
            table(*v.table);
        if (v.kind == camel::ValueKind::Unit) {
            if (v.unit.fields != nullptr)
                list(*v.unit.fields);
            else
                ++unitsWithoutList;
        }
    }
};

// Fields the catalogue places later than the walk first meets them: the
// catalogue took their places from the fields that reference messages
// first showed, and display ids follow from those places, so they stay
// (putting them where the walk meets them changes display ids).  Every
// other field is declared in the walk's order; a new field is declared
// where the walk first meets it and does not go here.
constexpr uint32_t kLateFields[] = {
    1482, 1484, 1485, 1487, 1488, 1489, 1490, 1491, 1492, 1493, 1495, 1496, 4198, 4199, 1542,
    1543, 4180, 4181, 1439, 1610, 1611, 1539, 1540, 1649, 3530, 3533, 3536, 3539, 1362, 1363,
    1366, 1367, 1368, 1479, 1125, 1126, 1127, 1128, 1952, 1954, 1955, 1956, 1633, 1634, 1813,
    1814, 1815, 1816, 1817, 1818, 1825, 1826, 1827, 1828, 1829, 2009, 2011, 2012, 1939, 1941,
    1942, 1943, 1944, 3600, 3601, 3603, 1946, 1950, 2013, 2014, 2015, 2016, 2017, 4326, 4327,
    4182, 4184, 4211, 4186, 4187, 4188, 1565, 1615, 1575, 1576, 1577, 2606, 4280, 4281, 4282,
    4283, 2125, 2126, 2127, 2128, 2053, 2129, 2130, 2057, 1600, 1601, 1580, 2032, 1602, 1635,
    1636, 1637, 1671, 1686, 1687, 1659, 1664, 1665, 1666, 1667, 1668, 1669, 1670, 1698, 1958,
    1191, 2018, 2110, 2111, 2031, 2047, 2048, 2074, 2075, 2090, 2091, 2094, 2095, 2097, 2098,
    2100, 2101, 2102, 2099, 2103, 2104, 2215, 2216, 2217, 2153, 2160, 2133, 2134, 2135, 2159,
    2137, 4328, 1882, 1883, 1884, 1885, 1886, 1887, 1889, 1890, 1891, 1893, 1894, 1895, 1910,
    1911, 1912, 1915, 1916, 4284, 4292, 4293, 4294, 4295, 4296, 4297, 4301, 4302, 4303, 4304,
    4305, 4306, 4307, 4308, 4309, 4298, 4299, 4300, 4310, 4331, 4332, 2446, 2586, 2589, 2590,
    2593, 2594,
};

// The walk from the message unit meets every field, and, apart from the
// late fields, first in catalogue order: the catalogue is declared in the
// grammar's order, and a unit's field list names what the unit reports.
TEST(Catalogue, DeclaredInTheOrderTheGrammarsWalkMeetsFields) {
    CatalogueWalk walk;
    walk.list(camel::decodeMessageFields);
    EXPECT_EQ(walk.unitsWithoutList, 0u);
    std::vector<bool> late(camel::kFieldCount);
    for (const uint32_t id : kLateFields)
        late[camel::fieldIndex(id)] = true;
    std::vector<bool> met(camel::kFieldCount);
    size_t next = 0; // the next catalogue position that is not late
    const auto skipLate = [&] {
        while (next < camel::kFieldCount && late[next])
            ++next;
    };
    skipLate();
    for (const camel::FieldIndex f : walk.order) {
        met[f] = true;
        if (late[f])
            continue;
        ASSERT_EQ(f, next) << "the walk meets field " << camel::kFields[f].id
                           << " where the catalogue declares field " << camel::kFields[next].id;
        ++next;
        skipLate();
    }
    for (size_t i = 0; i < camel::kFieldCount; ++i)
        EXPECT_TRUE(met[i]) << "the walk never meets field " << camel::kFields[i].id;
}

// Every display id that is stated outright, by field id.  Each is evidence
// of the catalogue order: the display id is the first field with the label.
// Fields not declared yet are counted and must all exist once the catalogue
// is complete.  (The time and timezone tag 2231 is also said to be shown
// under 2230, whose label differs: no catalogue order gives that.)
TEST(Catalogue, StatedDisplayIdsHold) {
    const struct {
        uint32_t field, displayId;
    } cases[] = {
        // message level
        {3604, 3604}, {3606, 3606}, {3608, 3606}, {3611, 3606}, {3612, 3606}, {3613, 3606},
        {3615, 3615}, {3616, 3606}, {3651, 3651}, {3652, 3606}, {3653, 3653}, {3654, 3654},
        {3655, 3606}, {3656, 3656}, {3657, 3657}, {3658, 3718}, {3659, 3659}, {1065, 1065},
        // shared labels: "  Length"/"Length", problem codes, invoke ids, spare, filler
        {3718, 3718}, {3704, 3718}, {3701, 3701}, {3710, 3701}, {3712, 3701}, {3714, 3701},
        {3716, 3701}, {3705, 3705}, {1531, 3705}, {1927, 3705}, {1821, 1821}, {3590, 3590},
        {2085, 3590}, {1072, 1072},
        // MCC-MNC blocks: every "MNC" under 2083, the first in the catalogue
        {2079, 2079}, {2080, 2080}, {2083, 2083}, {2086, 2083}, {2087, 2087},
        // SMS and GPRS parameters
        {2576, 1072}, {2154, 2159}, {2151, 2159}, {2442, 2079}, {2443, 2080}, {2448, 3590},
        {2449, 2083}, {2446, 2083}, {2450, 2087}, {2451, 2451}, {2377, 1551}, {2381, 1477},
        {2412, 3718}, {2463, 2461}, {2472, 2470}, {2475, 2473}, {2478, 2476},
        {2484, 2169}, {2433, 2169},
    };
    size_t undeclared = 0;
    for (const auto &c : cases) {
        const size_t at = camel::fieldIndex(c.field);
        if (at == camel::kFieldCount) {
            ++undeclared;
            continue;
        }
        EXPECT_EQ(camel::kDisplayIds.id[at], c.displayId) << "field " << c.field;
    }
    if (camel::kFieldCount >= 1492) {
        EXPECT_EQ(undeclared, 0u);
    }
}

} // namespace

/*
 * Compares the controller's state dump with the list of names from DumpedPaths, in both
 * directions. One test looks up every listed path in the dump and passes its value through the
 * matcher that expectations use; the other walks the dump and collects every path it really
 * contains. Both need a world in which no dumped part is absent, since a missing part would leave
 * its paths out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/StateDump.h"
#include "gameplay/KindTable.h"
#include "platform/fake/FakeBackend.h"
#include "shell/DumpFields.h"
#include "shell/Zandrel.h"

namespace {

// A started controller with every dumped part present: the pictures and
// buttons with the miner, one object and the message box.
struct DumpedWorld {
    // Members are built in this order and destroyed in reverse, so the backend is there for the
    // controller's whole life.
    FakeBackend fake;
    Zandrel game;

    DumpedWorld() {
        game.StartUp();
        game.NapCacBoKyTu();
        game.NapHinhAnh();
        game.NapNgonNgu();
        const ObjectKind& kind = KindByNumber(1);
        // The list needs at least one entry, because its paths go through entry 0 and an empty
        // list would have none.
        game.mangvatthe.push_back(std::make_shared<VatThe>(game, std::make_shared<TextureList>(),
                                                           kind.kieudongtinh, kind.vungtocdo, kind.tenvatthe,
                                                           kind.theloai, Rect{10, 250, 20, 20}, kAnHienShown,
                                                           kind.giatri, kind.donang, kind.diembigap, 1, 1));
        game.bangthongbao = std::make_unique<MBangThongBao>(nullptr, Rect{}, nullptr, nullptr, nullptr,
                                                            nullptr, nullptr, game.ktmanhinh, game.tile);
        // Values that differ from their neighbours' and from the defaults.
        game.tiendaykeothan = 1234;
        game.htphao = 1;
        game.nvonglao->dsachsuutap = 2;
        game.phienbangame = "two words";
    }
};

TEST(StateDumpTest, EveryDumpedNameIsUniqueAndReadsBackThroughExpect) {
    DumpedWorld world;
    nlohmann::json state = nlohmann::json::object();
    world.game.DumpState(state);

    const std::vector<std::string> paths = DumpedPaths();
    // A set drops repeats, so it is smaller than the list as soon as one name occurs twice.
    const std::set<std::string> distinct(paths.begin(), paths.end());
    EXPECT_EQ(distinct.size(), paths.size()) << "a name is dumped twice and one value hides the other";

    for (const std::string& path : paths) {
        const nlohmann::json* found = FindStateValue(state, path);
        // The pointer is dereferenced below, so a path that is not found has to end the test here.
        ASSERT_NE(found, nullptr) << path;
        EXPECT_FALSE(found->is_object() || found->is_array()) << path << " is not a single value";
        // dump() gives the value as JSON text, with quotes around a string, and the matcher must
        // accept that text for the same value.
        EXPECT_TRUE(StateValueMatches(*found, found->dump())) << path << " = " << found->dump();
    }
    // A few values by their names, as scripts ask for them.
    EXPECT_TRUE(StateValueMatches(*FindStateValue(state, "tiendaykeothan"), "1234"));
    EXPECT_TRUE(StateValueMatches(*FindStateValue(state, "htphao"), "1"));
    EXPECT_TRUE(StateValueMatches(*FindStateValue(state, "nvonglao.dsachsuutap"), "2"));
    EXPECT_TRUE(StateValueMatches(*FindStateValue(state, "phienbangame"), "\"two words\""));
    // A single word matches without quotes, while the value above is given in its quoted JSON
    // form.
    EXPECT_TRUE(StateValueMatches(*FindStateValue(state, "luachon"), "rong"));
    // A matcher that accepted everything would pass all the checks above; this one would catch it.
    EXPECT_FALSE(StateValueMatches(*FindStateValue(state, "htphao"), "2"));
}

TEST(StateDumpTest, TheDumpHoldsNothingTheTablesDoNotName) {
    DumpedWorld world;
    nlohmann::json state = nlohmann::json::object();
    world.game.DumpState(state);
    // Collect the leaves of the dump, with list entry 0 standing for the list.
    std::set<std::string> leaves;
    // A lambda cannot call itself by name here, so it is handed to itself as the first argument.
    // The return type is written out because it could not be deduced while the body already makes
    // the call.
    const auto walk = [&](const auto& self, const nlohmann::json& node, const std::string& path) -> void {
        if (node.is_object()) {
            for (const auto& [key, value] : node.items()) {
                // Joins keys with dots and puts none in front at the top: "nvonglao" and then
                // "dsachsuutap" give "nvonglao.dsachsuutap".
                self(self, value, path.empty() ? key : path + "." + key);
            }
        } else if (node.is_array()) {
            if (!node.empty()) {
                self(self, node[0], path + ".0");
            }
        } else {
            leaves.insert(path);
        }
    };
    walk(walk, state, "");
    const std::vector<std::string> paths = DumpedPaths();
    // Equality of the sets fails both for a dumped value missing from the tables and for a listed
    // name missing from the dump.
    EXPECT_EQ(leaves, std::set<std::string>(paths.begin(), paths.end()));
}

}  // namespace

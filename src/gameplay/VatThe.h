// One object of the mine field: a nugget, stone, gem, bag, keg, piece of junk
// or walking creature. A kind is not a class: the candidate generator passes
// the kind's values (from the kind table) to the one constructor. The
// controller owns the objects through its object list and replaces the list at
// every level start; the miner holds a second reference to the object on its
// hook. The play page calls HoatCanh on the creatures once per activity step
// and HienThi on every object in list order; the miner moves, turns and parks
// the object it holds.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Texture.h"
#include "shell/CacHam.h"

class Zandrel;

// The states of `anhien`, shown or hidden, of an object or an explosion.
inline constexpr int kAnHienShown = 1;   // drawn; an object is also catchable
inline constexpr int kAnHienHidden = 2;  // not drawn; an object was removed by an explosion

// The images of one object kind, loaded once and shared by every object of it.
using TextureList = std::vector<std::shared_ptr<Texture>>;

class VatThe {
public:
    // The mine field in design units: objects lie in x 0..640 and y 200..430;
    // only an object whose bottom edge is below the surface line can be
    // hooked, and scored objects are parked with their bottom edge on it.
    static constexpr int kFieldWidth = kDesignWidth;
    static constexpr int kFieldTop = 200;
    static constexpr int kFieldBottom = 430;
    static constexpr int kSurfaceLine = 180;

    // `anh` is the kind's shared image list; `bovatthe` the frame rectangle
    // in design units, its position rounded to whole units (ties to even).
    VatThe(Zandrel& trochoichinh, std::shared_ptr<const TextureList> anh, int dongtinh, Point vtocdo,
           std::string_view ten, std::string_view loai, const Rect& bovatthe, int ah, int gia, float nang,
           Point diemgap, float tilerong, float tiledai);

    Zandrel* trochoi = nullptr;  // owning controller (back-reference)
    std::string tenvatthe;       // kind name; "rong" once a hooked keg has exploded (never drawn again)
    std::string theloai;         // category tested by the value rules and the keg blast
    int toadox = 0;              // top-left x, design units
    int toadoy = 0;              // top-left y, design units
    int chieurong = 0;           // width, design units
    int chieudai = 0;            // height, design units
    int anhien = 0;              // kAnHienShown present (drawn, catchable); kAnHienHidden removed
    int giatri = 0;              // value in points, added to the score on arrival
    int gocxoay = 0;             // drawing rotation in degrees; the swing angle while held
    Point tamxoay;               // rotation pivot from the top-left corner, design units
    Point diembigap;             // hit point: the point that sits on the hook tip while held
    float donang = 0;            // weight; sets the reel-in speed
    std::shared_ptr<Texture> anhhienthi;              // image drawn now
    float tiledanrong = 0;                            // horizontal design-to-pixel factor
    float tiledandai = 0;                             // vertical design-to-pixel factor
    CacHam dungham;                                   // scaled rectangles and rotated drawing
    std::shared_ptr<const TextureList> anhthanhphan;  // all images of the kind (shared, not copied)
    int soanhthanhphan = 1;                           // frames per walking direction: image count / 2
    int chayhoatcanh = 0;                             // frame-step counter
    int huongdichuyen = 0;  // walking direction as an image offset: 0 = right, soanhthanhphan = left
    int tocdodichuyen = 3;  // walking speed, design units per step
    int tocdoht = 3;        // steps each frame is shown: 8 - tocdodichuyen
    int demhoatcanh = 0;    // steps walked in the current run
    int sodemhoatcanh = 0;  // length of the current run in steps
    int tinhtrang = 0;      // 0 = free; 1 = held by the hook
    Point vungtocdo{1, 7};  // walking speed range: x = lowest, y = highest
    int kieudongtinh = 0;   // 1 = walking creature, 0 = still object
    // What drawing blends from: the place as it stood at the end of the
    // previous activity step.
    struct PreviousStep {
        int toadox = 0;
        int toadoy = 0;
    };
    PreviousStep previous;

    // One activity step of walking (creatures only) and of the frame cycle.
    void HoatCanh();
    // Moves the top-left corner to (tdx, tdy).
    void DichChuyen(int tdx, int tdy);
    // The object's rectangle in design units, whatever its state.
    Rect LanhThoVatThe() const;
    // Draws the image turned by gocxoay around tamxoay, unless the object is
    // removed or nameless, at its place blended between the previous step's
    // and the latest by the step blend (Platform.h).
    void HienThi() const;
    // The current place becomes the previous step's: as every activity step
    // begins (the controller calls it), and after a jump (the catch onto the
    // hook, the parking), which is drawn where it lands.
    void KeepPreviousStep();

private:
    // Starts a walking run: a random direction, speed and length.
    void StartRun();
    // Moves one step in the current direction, or turns at a turning point.
    void WalkStep();
    // Advances the frame counter and picks the frame it has reached.
    void AdvanceFrame();
    std::shared_ptr<Texture> ImageAt(int position) const;
};

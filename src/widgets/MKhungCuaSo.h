// A scroll window: shows part of a content image larger than the window
// through a viewport texture of the window's size, with a vertical and a
// horizontal bar made of picture buttons (two arrows, a track and a thumb
// each). The arrows scroll by 10 pixels, a tap on a track jumps there. The
// message box carries scroll windows: it gives them its input layer, moves
// them with the board, runs their input in its input step and draws them.
// Content and viewport sizes are pixels used as design units.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Texture.h"
#include "widgets/MChayAnhThuong.h"

class MKhungCuaSo {
public:
    // Component images: 0/1 up arrow, 2/3 down arrow, 4/5 left arrow, 6/7
    // right arrow (normal, pressed), 8 vertical track, 9 horizontal track,
    // 10 vertical thumb, 11 horizontal thumb.
    using ThanhPhan = std::array<std::shared_ptr<Texture>, 12>;

    MKhungCuaSo(int chisolop, ThanhPhan anhthanhphan, std::shared_ptr<Texture> anhnoidung,
                const Rect& bokhungcuaso, const Rect& kichthuocmanhinh, Point tilemanhinh);

    Rect ktmanhinh;                         // x, y = design size (640, 480); width, height = screen pixels
    Point tile;                             // design-to-pixel scale
    Point gstoado;                          // offset centring the scaled design area on the screen
    std::shared_ptr<Texture> bonenvunganh;  // the viewport texture, window width × height pixels
    Point tdhtkhung;                        // window position, screen pixels
    Point tlhtkhung;                        // window stretch (= tile)
    ThanhPhan athanhphan;                   // component images (see ThanhPhan)
    std::vector<MChayAnhThuong> nut;        // 8 component buttons: 4 arrows, 2 tracks, 2 thumbs
    std::array<Point, 8> tdthanhphan{};     // component positions, design units
    std::shared_ptr<Texture> anoidunggoc;   // the content image
    Point toadokhung;                       // window top-left corner, design units
    Point toadocuon;                        // scroll offset of the content's top-left, pixels, 0 or negative
    int buoccuon = 10;                      // scroll step, pixels
    bool cuondung = false;                  // content taller than the window: vertical bar shown
    bool cuonngang = false;                 // content wider than the window: horizontal bar shown
    int hieudung = 0;                       // lowest vertical offset (negative when the bar shows)
    int hieungang = 0;                      // lowest horizontal offset (negative when the bar shows)
    int daitruotdung = 0;                   // vertical thumb travel
    int daitruotngang = 0;                  // horizontal thumb travel
    int dichuyendung = 0;                   // vertical thumb movement per scroll step, at least 1 with a bar
    int dichuyenngang = 0;         // horizontal thumb movement per scroll step, at least 1 with a bar
    int chiso = 1;                 // the window's input layer
    std::string luachon = "null";  // slot of the arrows: "top", "down", "left", "right"

    // Takes a new content image: decides the bars, places the components,
    // scrolls back to the top-left and redraws the viewport.
    void NapNoiDung(std::shared_ptr<Texture> anhnoidungmoi);
    // The window's layer and its four arrows' layers.
    void NapChiSoLop(int chisomoi);
    // Moves the window's top-left corner to `toadomoi`, components with it.
    void DiChuyen(Point toadomoi);
    // Input step: arrows, track taps and the arrows' reports.
    void HoatDong(int& chisolop);
    void HienThi() const;
    // Replaces the content image keeping the scroll offset and the bars.
    void KhoiPhuc(std::shared_ptr<Texture> anhnoidungmoi);
    // Ends the arrows' running press delays without a report; answers how many
    // were running (each still holds one raise of the caller's layer).
    int CancelPresses();

private:
    int WindowWidth() const;
    int WindowHeight() const;
    int ImageWidth(int index) const;
    int ImageHeight(int index) const;
    void NapViTriPhuTung();
    void VeLai();
    // Copies `add` into `background` with its top-left corner at the top-down
    // pixel `location`; pixels falling outside are dropped.
    static void MergerTexture(Texture& background, const Texture& add, Point location);
    void TapVerticalTrack(Point pointer);
    void TapHorizontalTrack(Point pointer);
    void MoveThumb(int button, Point toadomoi);
    void ReportArrow();
};

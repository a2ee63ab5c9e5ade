// The game's only dialog: a board image stretched around content images (a
// composed title and message), with a cancel button and, for a question, a
// confirm button. Opening dims the screen and slides the board in from one of
// four sides (or shows it in place); a choice slides it out the same way and
// brightens the screen. The result is the dialog's code followed by "-1"
// (confirm) or "-0" (cancel), or "null" when it was closed by the back key.
// The controller owns one (its field `bangthongbao`) and drives it every
// frame: CatchInput in the input step before the page's input, HoatDong in the
// activity step, HienThi after the page and before the fade. While it shows,
// it holds the controller's input layer one higher, so that the page's widgets
// ignore taps.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/SoundClip.h"
#include "platform/Texture.h"
#include "widgets/MChayAnhThuong.h"
#include "widgets/MKhungCuaSo.h"

class MBangThongBao {
public:
    // `borongvien` holds the border widths: x = left, y = top, width = right,
    // height = bottom, design units.
    MBangThongBao(std::shared_ptr<Texture> anhnenbang, const Rect& borongvien,
                  std::shared_ptr<Texture> anhxacnhanthuong, std::shared_ptr<Texture> anhxacnhankichhoat,
                  std::shared_ptr<Texture> anhhuybothuong, std::shared_ptr<Texture> anhhuybokichhoat,
                  std::shared_ptr<SoundClip> amkichhoat, const Rect& kichthuocmanhinh, Point tilemanhinh);

    std::string ma = "null";           // dialog code of the current opening
    Rect ktmanhinh;                    // x, y = design size (640, 480); width, height = screen pixels
    Point tile;                        // design-to-pixel scale
    Point gstoado;                     // offset centring the scaled design area on the screen
    std::shared_ptr<Texture> anhnen;   // board background image
    std::shared_ptr<Texture> diemmau;  // 1 × 1 dimming texture, black with alpha from the level
    Rect bovien;                       // border widths: x = left, y = top, width = right, height = bottom
    Point tdhtbang;                    // board's top-left corner, screen pixels
    Point tlhtbang;                    // stretch that draws the background at the board size
    Point tdhtdiemmau;                 // dimming position (= gstoado)
    Point tlhtdiemmau;                 // dimming stretch: the whole design area
    int rongbang = 0;                  // board width, design units
    int daibang = 0;                   // board height, design units
    std::vector<MChayAnhThuong> nut;   // entry 0 the confirm button, entry 1 the cancel button
    bool baohoi = false;               // a question: the confirm button is shown and served
    std::string giatri = "null";       // result of the current opening
    int kieuchay = 0;                  // slide kind: 1 left, 2 top, 3 right, 4 bottom, other no slide
    int bienchay = 0;                  // slide step counter
    int slchay = 0;                    // number of slide steps
    int tocdo = 0;                     // slide speed, design units per activity step
    int chaysangtoi = 0;               // dimming level, 0..10
    bool chaybangvao = false;          // sliding in
    bool chaybangra = false;           // sliding out
    bool chaytoi = false;              // dimming
    bool chaysang = false;             // brightening
    bool ktchaybang = false;           // sliding out finished
    bool ktchaysangtoi = false;        // brightening finished
    Point toadocuoi;                   // resting position of the board's top-left, design units
    Point toado;                       // current position of the board's top-left, design units
    int slanh = 0;                     // number of content images
    int slkhung = 0;                   // number of scroll windows
    std::vector<std::shared_ptr<Texture>> danhsachanh;  // content images
    std::vector<Point> toadodanhsachanh;                // content positions, design units
    std::vector<Rect> bodanhsachanh;                    // content rectangles, screen pixels
    std::vector<MKhungCuaSo> khungcuaso;                // scroll windows carried on the board
    std::vector<Point> toadokhungcuaso;                 // their positions, design units
    bool htbangthongbao = false;                        // the board is showing
    bool khnhanh = false;          // quick report: the result goes out at the button's report
    std::string luachon = "null";  // slot of the two buttons: "nutxacnhan", "nuthuybo"
    int interruptedPresses = 0;    // press delays a close cut short; their raise is given back on hiding
    // What drawing blends the sliding board from: its place as it stood at
    // the end of the previous activity step.
    struct PreviousStep {
        Point toado;
    };
    PreviousStep previous;

    // New normal and pressed images for the confirm and the cancel button.
    void CapNhatAnhNut(std::shared_ptr<Texture> anhxacnhanthuong, std::shared_ptr<Texture> anhxacnhankichhoat,
                       std::shared_ptr<Texture> anhhuybothuong, std::shared_ptr<Texture> anhhuybokichhoat);
    // Places the buttons at the board's position + the top-left border + the offsets.
    void CapNhatToaDoNut(Point toadonutxacnhanmoi, Point toadonuthuybomoi);
    // Loads the content of the next opening and sizes the board around it.
    // A rectangle's width or height of 0 or less takes the image's own size.
    void NapNoiDung(Point toadobang, std::vector<std::shared_ptr<Texture>> manganh,
                    const std::vector<Rect>& mangboanh, Point toadonutxacnhan, Point toadonuthuybo,
                    bool thongbaohoi);
    void NapKhungCuaSo(std::vector<MKhungCuaSo> dskhungcuaso, std::vector<Point> dstoadokhungcuaso);
    void XoaKhungCuaSo();
    // Opens the board (ignored while it shows): raises `chiso` by one, starts
    // the dimming and the slide of kind `kieuchaybang` at `tocdochay`.
    void BatBang(std::string_view mabang, Point toadomoi, int& chiso, int kieuchaybang, int tocdochay,
                 bool kichhoatnhanh);
    // Asks to close without a result; ignored while an effect runs or the
    // confirm button is in its press delay.
    void TatBang();
    // Input step: finishes a completed close (lowers `chiso`, reports unless
    // reported already), serves the windows and buttons while the board rests.
    void CatchInput(int& chiso, std::string& giatrilay, float kichthuocamthanh);
    // Activity step: one dimming step and, while showing, one slide step.
    void HoatDong();
    // Draws the dimming, then the board and all it carries at its place
    // blended between the previous step's and the latest by the step blend
    // (Platform.h).
    void HienThi() const;
    // The board's place becomes the previous step's: as every activity step
    // begins (the owner calls it), and after a jump (loading the content,
    // opening), which is drawn where it lands.
    void KeepPreviousStep();
    // Between two slide steps, how far (screen pixels) the board and all it
    // carries are drawn from where they stand: (0, 0) at a step blend of 1.
    Point DrawnShift() const;
    // Moves the whole board so that its top-left corner is `toadomoi`.
    void DiChuyen(Point toadomoi);
    const std::string& LayMaBang() const { return ma; }
    bool TinhTrangHienThi() const { return htbangthongbao; }
    // Writes the dimming pixel again for the current level.
    void KhoiPhucDiemMau();

private:
    void CoDanBang();
    void DuLieuChayBang(Point toadoketthuc, int kieuchaybang, int tocdochay);
    bool Slides() const;
    Point SlidePosition(int buoc) const;
    void DimmingStep();
    void SlideStep();
    void UpdateContentRect(int i);
    void WriteDimmingPixel();
    // The board, its content, windows and buttons where they stand.
    void DrawBoard() const;
    bool EffectRunning() const;
};

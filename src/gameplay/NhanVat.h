// The miner at the top of the play field: the swinging hook, the cast, the
// rope out and in, walking sideways, the catch and the arrival with its
// scoring and parking, the player's score and item counts, the dynamite, the
// shared explosion picture and the floating value label. The controller owns
// one (built when the intro ends) and, while the play field runs, calls the
// input operations from its input step, DiChuyen and HoatDongThaDayKeo (then
// its hook hit test) from its activity step, and HienThi from its draw step.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "gameplay/PhaoNo.h"
#include "gameplay/VatThe.h"
#include "platform/Geometry.h"
#include "platform/SoundClip.h"
#include "platform/Texture.h"
#include "shell/CacHam.h"

class Zandrel;
class MChuoiKyTuAnh;

class NhanVat {
public:
    static constexpr int kMinerImageCount = 11;
    static constexpr int kMostSticks = 99;

    // `anh` holds the 11 miner images, `daumoc` the open and closed hook,
    // `anhno` the 5 explosion frames; missing entries are kept as null images.
    // The renderers belong to the controller and outlive the miner.
    NhanVat(Zandrel& trochoichinh, MChuoiKyTuAnh* napbochu1, MChuoiKyTuAnh* napbochu2, const TextureList& anh,
            const TextureList& daumoc, const TextureList& anhno, double diem, int nhoamayman, int nphao,
            int ndongho, int ndaykeo, int nnuocvang, int nkimcuong, int nsach, std::string_view ngonngu,
            std::shared_ptr<SoundClip> amphong, std::shared_ptr<SoundClip> amkeo,
            std::shared_ptr<SoundClip> aman, std::shared_ptr<SoundClip> amsuutap, float tilerong,
            float tiledai);

    Zandrel* trochoi = nullptr;  // owning controller
    // Miner images: 0 standing, 1..9 reeling cycle, 10 throwing.
    std::array<std::shared_ptr<Texture>, kMinerImageCount> anhnhanvat;
    std::shared_ptr<Texture> anhhienthi;    // miner image drawn now
    std::shared_ptr<Texture> daumoc1;       // open hook (empty)
    std::shared_ptr<Texture> daumoc2;       // closed hook (holding)
    std::shared_ptr<Texture> htdaumoc;      // hook image drawn now
    CacHam dungham;                         // scaled rectangles, rotated and line drawing
    std::string ngonnguht = "english";      // language of the reward names: "english", otherwise Vietnamese
    int chayhoatcanh = 0;                   // step counter of the reeling animation
    int gocxoay = 360;                      // swing angle in degrees: 360 straight down, 272..448
    std::string chieuquay = "trai";         // swing direction: "trai" (angle growing) or "phai"
    std::string chieukeo = "xuong";         // rope direction: "xuong" (out) or "len" (in)
    float tiledanrong = 0;                  // horizontal design-to-pixel factor
    float tiledandai = 0;                   // vertical design-to-pixel factor
    float gockeo = 0;                       // rope angle in radians, fixed at the cast
    int toadoxnv = 270;                     // miner image top-left x
    int toadoynv = 97;                      // miner image top-left y (never changes)
    int toadoxgoc = 302;                    // rope origin x: toadoxnv + 32
    int toadoygoc = 158;                    // rope origin y: toadoynv + 61
    int toadoxxet = 0;                      // hook tip x
    int toadoyxet = 0;                      // hook tip y
    int toadodaumocx = 0;                   // hook image top-left x
    int toadodaumocy = 0;                   // hook image top-left y
    Rect vungmoc;                           // hook box, 10 × 10 centred on the tip
    int dangthadaykeo = 0;                  // 0 = swinging, 1 = rope out (going out or coming in)
    float tocdolonnhat = 7;                 // top rope speed per step
    float tocdokeo = 7;                     // current reel-in speed
    float dodaidaykeo = 500;                // full rope length
    float dodaidaydatha = 13;               // current rope length; 13 when retracted
    int giasomocx = 0;                      // tip offset from the held object's left, fixed at the catch
    int giasomocy = 0;                      // tip offset from the held object's top
    int daquyg = 0;                         // green gems since the last completed set
    int daquyy = 0;                         // yellow gems since the last completed set
    int daquyb = 0;                         // blue gems since the last completed set
    int daquyr = 0;                         // red gems since the last completed set
    int dhoamayman = 0;                     // luck flowers held
    int dphao = 0;                          // dynamite sticks held, 0..99
    int ddonghothoigian = 0;                // time clocks held
    int ddaykeothan = 0;                    // strong ropes held
    int dnuocruavang = 0;                   // gold washes held
    int dnuocruakimcuong = 0;               // diamond washes held
    int dsachsuutap = 0;                    // collection books held
    std::shared_ptr<PhaoNo> huphaono;       // explosion picture used by dynamite sticks
    std::shared_ptr<PhaoNo> huthuocno;      // explosion picture used by kegs: the same object
    int thuocnophat = 0;                    // 1 from a keg blast until the controller has applied it
    int tamthuocnox = 0;                    // centre x of the last keg blast
    int tamthuocnoy = 0;                    // centre y of the last keg blast
    int bankinhno = 100;                    // half size of the keg blast square
    double diemso = 500;                    // the player's score and money
    std::shared_ptr<VatThe> vattheduockeo;  // the object on the hook, or none
    std::shared_ptr<Texture> anhbaogiatri;  // value label image, or none
    int toadochubaox = 370;                 // value label x
    int toadochubaoy = 100;                 // value label y
    std::shared_ptr<SoundClip> amphongday;  // cast sound
    std::shared_ptr<SoundClip> amkeoday;    // reel sound (also the walk command)
    std::shared_ptr<SoundClip> amantien;    // scoring sound
    std::shared_ptr<SoundClip> ambosuutap;  // gem-set sound
    MChuoiKyTuAnh* kytuhienthi1 = nullptr;  // renderer of the value labels
    MChuoiKyTuAnh* kytuhienthi2 = nullptr;  // renderer of the reward names
    bool ttdichuyen = false;                // walking
    bool kieuchudiem = true;                // the label was made by kytuhienthi1 (else kytuhienthi2)
    int toadoxdich = 0;                     // walk target: design x where the rope origin stops
    int tddichuyen = 3;                     // walking speed per step

    // What drawing blends from: the values that move continuously, as they
    // stood at the end of the previous activity step (the constructor's own
    // to begin with).
    struct PreviousStep {
        int gocxoay = 0;
        float dodaidaydatha = 0;
        int toadoxnv = 0;
        int toadochubaox = 0;
    };
    PreviousStep previous;

    // Walk command from a tap in the band across the miner (input step).
    void ThietLapDiChuyen(float chinham);
    // Cast from a tap below the surface line (input step).
    void CatchInputThaDayKeo(float chinham);
    // One walking step (activity step).
    void DiChuyen();
    // One activity step of the rope or the swing, the label and the explosion.
    // `thoigian` is the controller's time left, which a luck bag may raise.
    void HoatDongThaDayKeo(int& thoigian, int somanchoi, float chinham);
    // 1 while the rope is going out (the controller hit-tests only then).
    int DangDoTim() const;
    // "trung" closes the hook image, "truot" opens it; other texts do nothing.
    void DauMocCap(std::string_view trungtruot);
    // Catches `vatthekeo` (called by the controller's hit test).
    void KeoVatThe(const std::shared_ptr<VatThe>& vatthekeo, int somanchoi);
    // Uses one dynamite stick: destroys the held object, if any.
    void SuDungPhaoNo();
    // Reset for a new level or a new game; the swing, the score and the
    // dynamite count stay.
    void TrangThaiDau();
    // Draws the miner, the rope, the hook and the label blended between the
    // previous step and the latest by the step blend (Platform.h).
    void HienThi();
    // The current values become the previous step's, so that they are drawn
    // as they stand: as every activity step begins (the controller calls it),
    // and after a jump, which is drawn where it lands.
    void KeepPreviousStep();
    // The miner image's x as drawn at the step blend `fraction`.
    float DrawnMinerX(float fraction) const;
    // Rebuilds the label image from its renderer's last text.
    void PhucHoiChuoiKyTu();

    // Geometry of the tip, the hook box and the hook image from the rope.
    void ToaDoDichChuyen();
    // One swing step.
    void DungTimKiem();
    // One step of the reeling animation at speed `tocdo`.
    void HoatCanhKeo(float tocdo, float coam);

private:
    // The held object reaches the miner: value rules, scoring and parking.
    void ArriveWithObject(int& thoigian, int somanchoi, float chinham);
    // The value rules that run when an object is caught.
    void ApplyCatchRules(VatThe& vatthe, int somanchoi);
    // The value rules that run on arrival, ending with the value label.
    void ApplyArrivalRules(VatThe& vatthe, int& thoigian, int somanchoi, float chinham);
    // Luck bag outcome on arrival.
    void OpenLuckBag(VatThe& vatthe, int& thoigian, int somanchoi);
    // Secret box outcome on arrival.
    void OpenSecretBox(VatThe& vatthe, int somanchoi);
    // A keg on the hook: explodes where it lies.
    void ExplodeKeg(VatThe& thuocno);
    // Makes the label of `giatri` followed by "$" in `mau`.
    void MakeValueLabel(int giatri, const Color& mau);
    // Moves the label one step to the right, dropping it off-screen.
    void MoveValueLabel();

    // Where the rope and the hook image are drawn, design units.
    struct DrawnRope {
        float length;
        Point origin;
        Point tip;
        Point hook;  // the hook image's top-left corner
    };
    // At a fraction of 1 the geometry of the latest step; else the rope's
    // length and origin blended, and the geometry of the cast's angle from them.
    DrawnRope RopeAt(float fraction) const;
};

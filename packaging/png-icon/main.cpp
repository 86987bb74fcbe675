// Writes a picture that Qt can read (here the XPM program icon) as a PNG file,
// pixel for pixel: the icon is pixel art drawn for its size, so nothing is scaled.
//   sorvani_png_icon resources/icon/sorvani-32.xpm sorvani-32.png

#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: sorvani_png_icon INPUT OUTPUT.png\n", stderr);
        return 64;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "sorvani_png_icon: cannot read the picture %s\n", argv[1]);
        return 1;
    }
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "sorvani_png_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

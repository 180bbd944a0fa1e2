// A C++ program: classes, virtual functions, new and delete, static
// constructors and destructors, exceptions, dynamic_cast and typeid, and
// the containers, strings and algorithms of the C++ library.
#include <stdio.h>
#include <string.h>
#include <new>
#include <typeinfo>
#include <exception>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Exercises C++ language and library features from a single main, counting failed checks in
// failures, which decides the exit status. global_object prints before main starts and again after
// it returns, so its two lines enclose the result line.
static int failures;
// Reports a failure and carries on, so one run shows every failed check that it reaches.
#define CHECK(c) ((c) ? (void)0 : (void)(fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #c), ++failures))

struct Shape {
    // Virtual, so that delete through a Shape pointer runs the derived destructor and then this
    // one, which counts each shape once.
    virtual ~Shape() { ++destroyed; }
    virtual double area() const = 0;
    static int destroyed;
};
int Shape::destroyed;
struct Square : Shape {
    double side;
    explicit Square(double s) : side(s) {}
    double area() const override { return side * side; }
};
struct Rect : Shape {
    double w, h;
    Rect(double a, double b) : w(a), h(b) {}
    double area() const override { return w * h; }
};

struct Announce {
    const char *name;
    explicit Announce(const char *n) : name(n) { printf("construct %s\n", name); }
    ~Announce() { printf("destruct %s\n", name); }
};
static Announce global_object("global");

struct Failure {
    int code;
};
static int parse_digit(char c) {
    if (c < '0' || c > '9') throw Failure{c};
    return c - '0';
}

int main() {
    Shape *shapes[] = {new Square(3), new Rect(2, 5)};
    CHECK(shapes[0]->area() == 9 && shapes[1]->area() == 10);
    CHECK(dynamic_cast<Square *>(shapes[0]) != nullptr);
    CHECK(dynamic_cast<Square *>(shapes[1]) == nullptr);
    CHECK(typeid(*shapes[1]) == typeid(Rect));
    for (Shape *s : shapes) delete s;
    CHECK(Shape::destroyed == 2);

    int caught = 0;
    try {
        parse_digit('7');
        // The digit before it returns normally; this one throws, and the handler receives the
        // character as its code.
        parse_digit('x');
    } catch (const Failure &f) {
        caught = f.code;
    }
    CHECK(caught == 'x');
    try {
        throw std::bad_alloc();
    } catch (const std::exception &e) {
        // The standard leaves this text to the library, so the check is tied to one wording.
        CHECK(strcmp(e.what(), "std::bad_alloc") == 0);
    }
    std::vector<std::string> words{"pear", "apple", "fig"};
    std::sort(words.begin(), words.end());
    std::string joined;
    for (const std::string &w : words) joined += w + ",";
    CHECK(joined == "apple,fig,pear,");
    std::map<std::string, int> counts;
    // A missing key is inserted with the value 0 before the increment, so a goes 0, 1, 2.
    for (const char *w : {"a", "b", "a"}) ++counts[w];
    CHECK(counts["a"] == 2 && counts["b"] == 1 && counts.size() == 2);
    CHECK(std::fabs(std::sqrt(2.0) - 1.41421356) < 1e-8 && std::atoi("42") == 42);
    CHECK(std::stoi(std::string("-17")) == -17 && std::to_string(3.5) == "3.500000");
    int *block = new int[100];
    block[99] = 1;
    delete[] block;
    printf("shapes: %s\n", failures ? "FAILED" : "ok");
    return failures ? 1 : 0;
}

// The program each layer's link check builds: the layer's whole library and what it links, nothing above.
int main() {
    return 0;
}

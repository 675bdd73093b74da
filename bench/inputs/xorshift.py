"""The fixed number sequence of the input generators: the same on every Python version and
platform, unlike Python's own."""


class Sequence:
    """xorshift32."""

    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x % n

    def between(self, low, high):
        return low + self.below(high - low + 1)
